/*
 * Checks the conversion between Unicode text and Windows-1252 bytes in both directions. One table
 * fixes single pairs, a second shows what becomes of characters without a byte, and a round trip
 * over the 256 byte values shows that decoding loses nothing.
 */
#include "platform/Encoding.h"

#include <gtest/gtest.h>

using namespace plat;

TEST(Encoding, CharactersAndTheirWindows1252Bytes)
{
    // The bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D have no printable character in the code page, so
    // they pair with the control character of the same number.
    struct Case {
        char32_t ch;
        unsigned char byte;
    } cases[] = {
        {U'A', 0x41},     {U'\0', 0x00},    {U'\x7F', 0x7F},  {U'\u00A0', 0xA0}, {U'é', 0xE9},
        {U'ÿ', 0xFF},     {U'€', 0x80},     {U'‚', 0x82},     {U'ƒ', 0x83},      {U'…', 0x85},
        {U'Š', 0x8A},     {U'Œ', 0x8C},     {U'Ž', 0x8E},     {U'‘', 0x91},      {U'’', 0x92},
        {U'“', 0x93},     {U'–', 0x96},     {U'—', 0x97},     {U'™', 0x99},      {U'ž', 0x9E},
        {U'Ÿ', 0x9F},     {U'\u0081', 0x81}, {U'\u008D', 0x8D}, {U'\u008F', 0x8F}, {U'\u0090', 0x90},
        {U'\u009D', 0x9D},
    };
    for (const auto& c : cases) {
        // The length of 1 is given because the table holds U+0000, which would otherwise end the
        // text.
        const QString text = QString::fromUcs4(&c.ch, 1);
        const QByteArray bytes(1, static_cast<char>(c.byte));
        EXPECT_EQ(ToCp1252(text), bytes) << std::hex << unsigned(c.ch);
        EXPECT_EQ(FromCp1252(bytes), text) << std::hex << unsigned(c.byte);
    }
}

TEST(Encoding, CharactersOutsideTheCodePageBecomeOneQuestionMarkEach)
{
    struct Case {
        QString text;
        QByteArray bytes;
    } cases[] = {
        {QStringLiteral("a\u0100b"), "a?b"},           // Latin Extended-A without a byte
        {QStringLiteral("\u4E2D\u6587"), "??"},        // CJK
        {QStringLiteral("x\U0001F600y"), "x?y"},       // a surrogate pair is one character
        {QStringLiteral("\u0080\u0085\u009F"), "???"}, // C1 controls the code page replaced
        {QString(QChar(0xD800)) + QLatin1Char('z'), "?z"}, // lone surrogate
        {QString(), QByteArray()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToCp1252(c.text), c.bytes) << c.text.toStdString();
}

TEST(Encoding, EveryByteSurvivesARoundTrip)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    const QString text = FromCp1252(all);
    // One UTF-16 unit per byte, so no byte is dropped or merged.
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(ToCp1252(text), all);
}
