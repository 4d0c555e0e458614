#pragma once

#include <QList>
#include <QString>

#include <array>
#include <cstddef>
#include <optional>

// The raw texts of enumerations: what the preferences, the store and the service hold for each
// case. Every enumeration with raw texts has one constexpr table of {case, text} entries, made
// with EnumTexts::table and returned by a function `enumTexts(E)` declared next to the
// enumeration (a hidden friend for an enumeration inside a class), which argument-dependent
// lookup finds. An entry may carry more columns after `value` and `text` (a language's locale,
// for example). Other texts of a case (the localisation key of its label) are further tables of
// the same shape, read with textOf and valueOf.
//
//     constexpr auto enumTexts(Schedule)
//     {
//         return EnumTexts::table<Schedule>({{Schedule::None, "none"}, {Schedule::Minute, "minute"}});
//     }
//     EnumTexts::rawValue(Schedule::Minute);              // "minute"
//     EnumTexts::fromRawValue<Schedule>(u"minute"_s);     // Schedule::Minute
namespace EnumTexts
{

// One case and its text (Latin-1).
template <typename E> struct Entry {
    E value;
    const char *text;
};

// A table of entries, in the order of the cases.
template <typename E, std::size_t N> constexpr std::array<Entry<E>, N> table(const Entry<E> (&entries)[N])
{
    return std::to_array(entries);
}
// A table of entries with more columns.
template <typename Row, std::size_t N> constexpr std::array<Row, N> rows(const Row (&entries)[N])
{
    return std::to_array(entries);
}

// The entry of `value` in `table`; none for a value the table lacks.
template <typename Table, typename E> constexpr auto entryOf(const Table &table, E value)
{
    using Row = typename Table::value_type;
    for (const Row &entry : table) {
        if (entry.value == value)
            return std::optional<Row>(entry);
    }
    return std::optional<Row>();
}

// The text of `value` in `table`; an empty text for a value the table lacks.
template <typename Table, typename E> QString textOf(const Table &table, E value)
{
    const auto entry = entryOf(table, value);
    return entry ? QString::fromLatin1(entry->text) : QString();
}

// The case whose text in `table` is exactly `text` (case-sensitive); none for any other text.
template <typename Table> auto valueOf(const Table &table, const QString &text)
{
    using E = decltype(table.front().value);
    for (const auto &entry : table) {
        if (text == QLatin1String(entry.text))
            return std::optional<E>(entry.value);
    }
    return std::optional<E>();
}

// The raw text of a case; empty for a value outside the enumeration.
template <typename E> QString rawValue(E value)
{
    return textOf(enumTexts(value), value);
}

// The case with exactly this raw text (case-sensitive); none for any other text.
template <typename E> std::optional<E> fromRawValue(const QString &text)
{
    return valueOf(enumTexts(E{}), text);
}

// The table's entry of a case, for the further columns of its row.
template <typename E> auto entryOf(E value)
{
    return entryOf(enumTexts(value), value);
}

// Every case of the table, in its order.
template <typename E> QList<E> all()
{
    QList<E> values;
    for (const auto &entry : enumTexts(E{}))
        values.append(entry.value);
    return values;
}

} // namespace EnumTexts
