#include "extensions/SystemColors.h"

#include <QGuiApplication>
#include <QPalette>

namespace Extensions {

namespace {
struct SystemColorRole {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// Palette entries in the order of the system colour indexes.
const SystemColorRole kSystemColors[kLastSystemColor + 1] = {
    {QPalette::Active, QPalette::Button},          // 0 scroll bar
    {QPalette::Active, QPalette::Window},          // 1 desktop
    {QPalette::Active, QPalette::Highlight},       // 2 active caption
    {QPalette::Inactive, QPalette::Highlight},     // 3 inactive caption
    {QPalette::Active, QPalette::Window},          // 4 menu
    {QPalette::Active, QPalette::Base},            // 5 window
    {QPalette::Active, QPalette::Shadow},          // 6 window frame
    {QPalette::Active, QPalette::WindowText},      // 7 menu text
    {QPalette::Active, QPalette::Text},            // 8 window text
    {QPalette::Active, QPalette::HighlightedText}, // 9 caption text
    {QPalette::Active, QPalette::Button},          // 10 active border
    {QPalette::Inactive, QPalette::Button},        // 11 inactive border
    {QPalette::Active, QPalette::Mid},             // 12 application workspace
    {QPalette::Active, QPalette::Highlight},       // 13 highlight
    {QPalette::Active, QPalette::HighlightedText}, // 14 highlight text
    {QPalette::Active, QPalette::Button},          // 15 button face
    {QPalette::Active, QPalette::Dark},            // 16 button shadow
    {QPalette::Disabled, QPalette::Text},          // 17 grey text
    {QPalette::Active, QPalette::ButtonText},      // 18 button text
    {QPalette::Inactive, QPalette::HighlightedText}, // 19 inactive caption text
    {QPalette::Active, QPalette::Light},           // 20 button highlight
    {QPalette::Active, QPalette::Shadow},          // 21 3-D dark shadow
    {QPalette::Active, QPalette::Midlight},        // 22 3-D light
    {QPalette::Active, QPalette::ToolTipText},     // 23 info text
    {QPalette::Active, QPalette::ToolTipBase},     // 24 info background
    {QPalette::Active, QPalette::Window},          // 25 (unused)
    {QPalette::Active, QPalette::Link},            // 26 hot light
    {QPalette::Active, QPalette::Highlight},       // 27 gradient active caption
    {QPalette::Inactive, QPalette::Highlight},     // 28 gradient inactive caption
    {QPalette::Active, QPalette::Highlight},       // 29 menu highlight
    {QPalette::Active, QPalette::Window},          // 30 menu bar
};
} // namespace

QColor ColorFromRgb(int32_t rgb)
{
    const auto v = static_cast<uint32_t>(rgb);
    return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>((v >> 16) & 0xFF));
}

int32_t RgbFromColor(const QColor& color)
{
    const QColor c = color.toRgb();
    return static_cast<int32_t>(static_cast<uint32_t>(c.red()) | (static_cast<uint32_t>(c.green()) << 8)
                                | (static_cast<uint32_t>(c.blue()) << 16));
}

int32_t GetSysColor(int32_t index)
{
    if (index < 0 || index > kLastSystemColor)
        return 0;
    const QPalette palette = QGuiApplication::instance() ? QGuiApplication::palette() : QPalette();
    const SystemColorRole& r = kSystemColors[index];
    return RgbFromColor(palette.color(r.group, r.role));
}

bool OleTranslateColor(OLE_COLOR color, int32_t& rgb)
{
    switch (color >> 24) {
    case 0x00: // RGB reference
    case 0x02: // palette-relative RGB
        rgb = static_cast<int32_t>(color & 0x00FFFFFFu);
        return true;
    case 0x80: { // system colour
        const uint32_t index = color & 0x00FFFFFFu;
        if (index > static_cast<uint32_t>(kLastSystemColor))
            return false;
        rgb = GetSysColor(static_cast<int32_t>(index));
        return true;
    }
    default: // palette index (no palette here) or no colour at all
        return false;
    }
}

} // namespace Extensions
