// Saving the files of chat file messages into a folder the user chose: local files from the
// agent's working directory, remote ones from the web. Names come from the chat and the
// service, so neither may reach outside the working directory or the chosen folder.
#include "agentsmanager.h"

#include "apimanager.h"

#include <QCoroFuture>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QtConcurrent>

#include <filesystem>

namespace
{

constexpr qint64 kCopyBlockSize = 1 << 20;

// The last component of a path: the name a saved file takes. None for "", "." and "..", which
// name no file of the folder.
std::optional<QString> lastPathComponent(const QString &path)
{
    const QString name = path.section(QLatin1Char('/'), -1);
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") ||
        name.contains(QChar(0)))
        return std::nullopt;
    return name;
}

bool isWebAddress(const QString &name)
{
    return name.startsWith(QLatin1String("http://")) || name.startsWith(QLatin1String("https://"));
}

// Copies `source` to `destination` through a temporary file beside it, so that an existing file
// is replaced only by a complete copy. Runs off the main thread.
Result<Success, QString> copyFile(const QString &source, const QString &destination)
{
    QFile input(source);
    if (!input.open(QIODevice::ReadOnly))
        return input.errorString();
    const QFileInfo target(destination);
    if (!QDir().mkpath(target.absolutePath()))
        return QStringLiteral("Cannot create the folder %1").arg(target.absolutePath());
    QTemporaryFile output(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                          QStringLiteral(".XXXXXX.part"));
    if (!output.open())
        return output.errorString();
    QByteArray block;
    while (!(block = input.read(kCopyBlockSize)).isEmpty()) {
        if (output.write(block) != block.size())
            return output.errorString();
    }
    if (input.error() != QFileDevice::NoError)
        return input.errorString();
    if (!output.flush())
        return output.errorString();
    output.close();
    output.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                          QFileDevice::ReadOther);
    std::error_code error;
    std::filesystem::rename(output.fileName().toStdString(), destination.toStdString(), error);
    if (error)
        return QString::fromStdString(error.message());
    output.setAutoRemove(false);
    return Success{};
}

} // namespace

QCoro::Task<Result<QFileInfo, QString>>
AgentsManager::downloadChatFile(ChatBotFileContent file, QString folder, AgentPtr agent, User user)
{
    const QString name =
        file.url.value_or(QString()).isEmpty() ? file.filename.value_or(QString()) : *file.url;
    if (name.isEmpty() || !agent)
        co_return QStringLiteral("The file has no name");
    if (folder.isEmpty())
        co_return QStringLiteral("No folder chosen");

    if (file.isLocal) {
        const auto directory = agentDirectory(agent->id(), user.id);
        if (!directory)
            co_return directory.error().description();
        const std::optional<QString> source = fileInside(directory.value(), name);
        const std::optional<QString> savedName = lastPathComponent(name);
        if (!source || !savedName)
            co_return QStringLiteral("No file %1 in the agent's folder").arg(name);
        const QString destination = QDir(folder).filePath(*savedName);
        QFuture<Result<Success, QString>> copying = QtConcurrent::run(copyFile, *source, destination);
        auto copied = co_await copying;
        if (!copied)
            co_return copied.error();
        co_return QFileInfo(destination);
    }

    QUrl url(name, QUrl::StrictMode);
    if (!isWebAddress(name)) {
        auto requested = co_await APIManager::shared().requestFileURL(name, agent->id(), user);
        if (!requested)
            co_return requested.error().description();
        url = requested.value();
    }
    const bool isWeb = url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
    if (!url.isValid() || !isWeb || url.host().isEmpty())
        co_return QStringLiteral("Invalid file address");
    const std::optional<QString> savedName = lastPathComponent(url.path(QUrl::FullyDecoded));
    if (!savedName)
        co_return QStringLiteral("The file address names no file");
    const QString destination = QDir(folder).filePath(*savedName);
    auto downloaded = co_await APIManager::shared().download(url, destination);
    if (!downloaded)
        co_return downloaded.error().description();
    co_return QFileInfo(destination);
}
