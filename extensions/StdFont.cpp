/*
 * Moves a font description between Qt's floating-point form and the fixed-point fields of the
 * object. Sizes are rounded to ten-thousandths of a point on the way in, and converted back
 * through Size().
 */
#include "extensions/StdFont.h"

#include "extensions/Extensions.h"
#include "platform/Error.h"

#include <QGuiApplication>

#include <cmath>

namespace Extensions {

StdFont::StdFont()
{
    const QFont base = QGuiApplication::instance() ? QGuiApplication::font() : QFont();
    m_name = base.family();
    // Qt reports -1 for a font sized in pixels; 9 points then stand in, stored as 90000.
    const double points = base.pointSizeF() > 0 ? base.pointSizeF() : 9.0;
    m_size = std::llround(points * 10000.0);
}

void StdFont::setSize(double points)
{
    // Written as a negation so that NaN is refused too.
    if (!(points >= 0.0) || points > 1.0e9)
        plat::Raise(ErrNo::InvalidPropertyValue, QStringLiteral("Invalid property value"));
    m_size = std::llround(points * 10000.0);
}

void StdFont::setWeight(int16_t weight)
{
    if (weight < 1 || weight > 1000)
        plat::Raise(ErrNo::InvalidPropertyValue, QStringLiteral("Invalid property value"));
    m_weight = weight;
}

QFont StdFont::ToQFont() const
{
    QFont font(m_name);
    if (m_size > 0)
        font.setPointSizeF(Size());
    font.setWeight(static_cast<QFont::Weight>(m_weight));
    font.setItalic(m_italic);
    font.setUnderline(m_underline);
    font.setStrikeOut(m_strikethrough);
    return font;
}

void StdFont::FromQFont(const QFont& font)
{
    m_name = font.family();
    // A font sized in pixels leaves the previous size in place.
    if (font.pointSizeF() > 0)
        m_size = std::llround(font.pointSizeF() * 10000.0);
    m_weight = static_cast<int16_t>(font.weight());
    m_italic = font.italic();
    m_underline = font.underline();
    m_strikethrough = font.strikeOut();
}

} // namespace Extensions
