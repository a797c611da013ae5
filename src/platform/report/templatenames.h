#pragma once

#include "template.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// The names the XML form of a template gives to alignments, stretch modes, format kinds, frame
// sides and colours: the file format and the designer's properties read and write the same.
namespace platform::report::names {

// An enumerator and its name.
template <typename E>
struct Named
{
    E value;
    const char* name;
};

inline constexpr Named<int> hAligns[] = {
    {Qt::AlignLeft, "left"},
    {Qt::AlignHCenter, "center"},
    {Qt::AlignRight, "right"},
    {Qt::AlignJustify, "justify"},
};
inline constexpr Named<int> vAligns[] = {
    {Qt::AlignTop, "top"},
    {Qt::AlignVCenter, "center"},
    {Qt::AlignBottom, "bottom"},
};
inline constexpr int hAlignMask =
    Qt::AlignLeft | Qt::AlignHCenter | Qt::AlignRight | Qt::AlignJustify;
inline constexpr int vAlignMask = Qt::AlignTop | Qt::AlignVCenter | Qt::AlignBottom;

inline constexpr Named<ReportObject::Stretch> stretches[] = {
    {ReportObject::Stretch::None, "none"},
    {ReportObject::Stretch::Grow, "grow"},
    {ReportObject::Stretch::ToBand, "band"},
};

inline constexpr Named<ReportObject::FormatKind> formatKinds[] = {
    {ReportObject::FormatKind::Auto, "auto"},
    {ReportObject::FormatKind::Number, "number"},
    {ReportObject::FormatKind::Date, "date"},
};

inline constexpr Named<unsigned> frameSides[] = {
    {FrameLeft, "left"},
    {FrameTop, "top"},
    {FrameRight, "right"},
    {FrameBottom, "bottom"},
};

// The value named, exactly; none when the table has no such name.
template <typename E, std::size_t N>
std::optional<E> fromName(const Named<E> (&table)[N], QStringView name)
{
    for (const auto& e : table)
        if (name == QLatin1String(e.name))
            return e.value;
    return std::nullopt;
}

// The value's name; empty when the table does not have it.
template <typename E, std::size_t N>
QString nameOf(const Named<E> (&table)[N], E value)
{
    for (const auto& e : table)
        if (e.value == value)
            return QLatin1String(e.name);
    return {};
}

// The table's names in its order.
template <typename E, std::size_t N>
QStringList namesOf(const Named<E> (&table)[N])
{
    QStringList out;
    for (const auto& e : table)
        out << QLatin1String(e.name);
    return out;
}

// "all", "none" or the sides one after the other ("left,top").
inline QString frameName(unsigned sides)
{
    if (sides == FrameAll)
        return QStringLiteral("all");
    QStringList names;
    for (const auto& s : frameSides)
        if ((sides & s.value) != 0)
            names << QLatin1String(s.name);
    return names.isEmpty() ? QStringLiteral("none") : names.join(QLatin1Char(','));
}

// The sides frameName writes; none when a part names no side.
inline std::optional<unsigned> frameFromName(const QString& text)
{
    if (text == QLatin1String("all"))
        return unsigned(FrameAll);
    if (text == QLatin1String("none"))
        return unsigned(FrameNone);
    unsigned sides = FrameNone;
    for (const QString& part : text.split(QLatin1Char(','))) {
        const std::optional<unsigned> side = fromName(frameSides, QStringView(part).trimmed());
        if (!side)
            return std::nullopt;
        sides |= *side;
    }
    return sides;
}

// "#rrggbb", or "#aarrggbb" when not opaque.
inline QString colorName(const QColor& c)
{
    return c.name(c.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb);
}

} // namespace platform::report::names
