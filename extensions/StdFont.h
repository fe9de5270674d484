#pragma once
// The standard font object of automation clients: a shared, mutable font
// description. cCommonDialog hands out its font object itself, not a copy,
// and stores a caller's font object as given, so both sides see each
// other's changes. The size is kept as a fixed-point number of points with
// four decimals, as the standard font keeps it.

#include <QFont>
#include <QString>

#include <cstdint>
#include <memory>

namespace Extensions {

class StdFont {
public:
    // The platform's default font.
    StdFont();
    static std::shared_ptr<StdFont> Create() { return std::make_shared<StdFont>(); }

    QString Name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    // Size in points. A negative size is refused (error 380).
    double Size() const { return static_cast<double>(m_size) / 10000.0; }
    void setSize(double points);
    // Size in ten-thousandths of a point, as kept.
    int64_t SizeFixed() const { return m_size; }
    // Bold above medium weight (500), as Qt draws it.
    bool Bold() const { return m_weight > 500; }
    void setBold(bool bold) { m_weight = bold ? 700 : 400; }
    bool Italic() const { return m_italic; }
    void setItalic(bool v) { m_italic = v; }
    bool Underline() const { return m_underline; }
    void setUnderline(bool v) { m_underline = v; }
    bool Strikethrough() const { return m_strikethrough; }
    void setStrikethrough(bool v) { m_strikethrough = v; }
    // Weight 1 to 1000 (400 regular, 700 bold); other values are refused.
    int16_t Weight() const { return m_weight; }
    void setWeight(int16_t weight);

    // The font as Qt draws it, and back.
    QFont ToQFont() const;
    void FromQFont(const QFont& font);

private:
    QString m_name;
    int64_t m_size = 0;
    int16_t m_weight = 400;
    bool m_italic = false;
    bool m_underline = false;
    bool m_strikethrough = false;
};

} // namespace Extensions
