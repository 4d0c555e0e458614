// The interface texts: every id the code passes to qsTrId/qtTrId (or marks with QT_TRID_NOOP)
// has a finished translation in each of the ten language files, the compiled translations are
// embedded in the program, and a change of language re-translates open screens, switches the
// default locale and is kept for the next start.
#include "appstate.h"
#include "testsupport.h"
#include "translations.h"

#include <QDirIterator>
#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QXmlStreamReader>

namespace
{

// One translation element of a .ts file; the tests below count an entry as finished only when its
// type is empty.
struct TranslationEntry {
    QString text;
    QString type; // "", "unfinished", "vanished" or "obsolete"
};

const QString sourceDir = QStringLiteral(VELMORAN_SOURCE_DIR);

// Derives the file name from the language's locale identifier with '-' turned into '_', so an
// identifier of the form "ab-CD" gives src/ui/i18n/velmoran_ab_CD.ts under the source directory.
QString tsPath(AppEnums::Language language)
{
    QString suffix = AppEnums::languageLocaleIdentifier(language);
    suffix.replace(QLatin1Char('-'), QLatin1Char('_'));
    return sourceDir + QStringLiteral("/src/ui/i18n/velmoran_") + suffix + QStringLiteral(".ts");
}

// id -> translation of one language file.
QHash<QString, TranslationEntry> readTsFile(const QString &path)
{
    // An unreadable file gives an empty hash, which the caller reports as "missing or empty"
    // rather than listing every id as missing.
    QHash<QString, TranslationEntry> entries;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return entries;
    QXmlStreamReader xml(&file);
    // Id of the latest message start element; each translation element is paired with it, so a
    // message without an id attribute sets it to empty and its translation is skipped.
    QString id;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("message")) {
            id = xml.attributes().value(QLatin1String("id")).toString();
        } else if (xml.name() == QLatin1String("translation") && !id.isEmpty()) {
            const QString type = xml.attributes().value(QLatin1String("type")).toString();
            // readElementText reads up to the end of the translation element, so the loop goes on
            // after it; a repeated id keeps the translation read last, since QHash::insert
            // replaces.
            entries.insert(id, {xml.readElementText(), type});
        }
    }
    // A parse error is only logged; the entries read before it are still returned.
    if (xml.hasError())
        qWarning() << path << xml.errorString();
    return entries;
}

// Every literal id used under src/, with one file that uses it.
QMap<QString, QString> idsUsedInCode()
{
    // Captures the first argument of each call only when it is a string literal; ids passed
    // through variables or built at run time are not found. Static, so the pattern is compiled
    // once.
    static const QRegularExpression call(
        QStringLiteral("\\b(?:qsTrId|qtTrId|QT_TRID_NOOP|QT_TRID_N_NOOP)\\s*\\(\\s*\"([^\"]+)\""));
    QMap<QString, QString> ids;
    // Walks src/ and all its subdirectories over QML, JavaScript, C++ source and header files.
    QDirIterator files(sourceDir + QStringLiteral("/src"), {"*.qml", "*.js", "*.cpp", "*.h"}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        // QMap::insert replaces, so for an id used in several files the path kept is that of the
        // last file the iterator visits, made relative by cutting the source directory and its
        // slash.
        for (const QRegularExpressionMatch &match : call.globalMatch(text))
            ids.insert(match.captured(1), path.mid(sourceDir.size() + 1));
    }
    return ids;
}

} // namespace

class TestTranslations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { TestSupport::isolate(); }

    // Fails with the list of what to translate; scripts/update-translations.sh adds new ids to
    // every language file as unfinished entries.
    void everyIdUsedIsTranslatedInEveryLanguage()
    {
        const QMap<QString, QString> used = idsUsedInCode();
        // Without this check a scan that found nothing, such as one of a wrong source directory,
        // would leave the loop below with nothing to test and pass.
        QVERIFY2(used.contains(QStringLiteral("Coiped")), "the scan of src/ found no ids");
        QStringList problems;
        for (AppEnums::Language language : EnumTexts::all<AppEnums::Language>()) {
            const QString path = tsPath(language);
            const QHash<QString, TranslationEntry> entries = readTsFile(path);
            // A language file that can't be read or holds no translations is reported once and its
            // ids are not checked.
            if (entries.isEmpty()) {
                problems << QStringLiteral("%1: missing or empty").arg(path);
                continue;
            }
            for (auto it = used.cbegin(); it != used.cend(); ++it) {
                const auto entry = entries.constFind(it.key());
                const QString where = QStringLiteral("%1 (used in %2) in %3")
                                          .arg(it.key(), it.value(), QFileInfo(path).fileName());
                // An id is a problem when the file lacks it, when its translation has any type at
                // all (unfinished, vanished or obsolete) or when its text is only whitespace.
                if (entry == entries.cend())
                    problems << QStringLiteral("missing: ") + where;
                else if (!entry->type.isEmpty() || entry->text.trimmed().isEmpty())
                    problems << QStringLiteral("not translated (%1): ").arg(entry->type) + where;
            }
        }
        // Problems of all languages are gathered before anything fails, so one run prints the
        // whole list.
        if (!problems.isEmpty()) {
            qWarning().noquote() << "Run scripts/update-translations.sh, then translate:\n  " +
                                        problems.join(QStringLiteral("\n  "));
        }
        // The failure message only gives the count; the list itself is in the warning above.
        QVERIFY2(problems.isEmpty(),
                 qPrintable(QStringLiteral("%1 untranslated texts").arg(problems.size())));
    }

    // The compiled files in the program's resources give every finished translation by its id.
    void embeddedTranslationsResolveById()
    {
        // Each language's compiled file is loaded from the program's resources and checked against
        // its .ts source.
        for (AppEnums::Language language : EnumTexts::all<AppEnums::Language>()) {
            QTranslator translator;
            QVERIFY2(translator.load(Translations::resourcePath(language)),
                     qPrintable(Translations::resourcePath(language)));
            const QHash<QString, TranslationEntry> entries = readTsFile(tsPath(language));
            for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
                // Only finished entries are compared; the lookup uses a null context, as lookups
                // by id need none.
                if (it->type.isEmpty())
                    QCOMPARE(translator.translate(nullptr, it.key().toUtf8().constData()), it->text);
            }
        }
    }

    void switchingLanguageRetranslatesAtOnce()
    {
        // False selects the non-production environment, as in the account screens' show().
        AppState state(false);
        QQmlEngine engine;
        Translations translations(&state, &engine);
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nItem {\n"
                          "  property string title: qsTrId(\"Settings\")\n"
                          "}",
                          QUrl());
        // Declared after the engine and state, so the item is destroyed before them when the scope
        // ends.
        std::unique_ptr<QObject> screen(component.create());
        QVERIFY2(screen, qPrintable(component.errorString()));
        // Both the QML binding and the C++ call start out in English.
        QCOMPARE(screen->property("title").toString(), QStringLiteral("Settings"));
        QCOMPARE(qtTrId("Coiped"), QStringLiteral("Copied"));

        // No events are processed between setLanguage and the checks, so the binding's
        // retranslation, the default locale and the engine's uiLanguage must all change during the
        // call itself.
        state.setLanguage(AppEnums::Language::German);
        QCOMPARE(screen->property("title").toString(), QStringLiteral("Einstellungen"));
        QCOMPARE(qtTrId("Coiped"), QStringLiteral("Kopiert"));
        QCOMPARE(QLocale().name(), QStringLiteral("de_DE"));
        QCOMPARE(engine.uiLanguage(), QStringLiteral("de"));

        // The next start is in German.
        AppState nextStart(false);
        // A second AppState can only see German if setLanguage stored the choice.
        QCOMPARE(nextStart.language(), AppEnums::Language::German);

        // Japanese checks that a non-Latin script reaches the binding too; switching back to
        // English restores both the text and the en_US default locale.
        state.setLanguage(AppEnums::Language::Japanese);
        QCOMPARE(screen->property("title").toString(), QStringLiteral("設定"));
        state.setLanguage(AppEnums::Language::English);
        QCOMPARE(screen->property("title").toString(), QStringLiteral("Settings"));
        QCOMPARE(QLocale().name(), QStringLiteral("en_US"));
    }
};

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
