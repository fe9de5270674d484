#pragma once
// What the trunked report tests share: the records a writer appends to a
// fresh print file, the field line and opening they are made of, and a table
// of golden sections, each written while the other network is current.
#include "RalunTestSupport.h"

#include "Globals.h"
#include "common/PrintFile.h"
#include "file/Networks.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <functional>
#include <initializer_list>
#include <utility>

namespace raluntest {

inline QString F(const QString& label, const QString& value) { return label.leftJustified(40, ' ') + value; }
inline QStringList Opening(const QString& title, int rule) { return {"", "", title, QString(rule, '='), ""}; }
// A table row: each cell padded to its width.
inline QString Cells(std::initializer_list<std::pair<QString, int>> cells)
{
    QString line;
    for (const auto& [text, width] : cells)
        line += text.leftJustified(width, ' ');
    return line;
}

// The records the writer appends to a fresh print file.
inline QStringList Write(const std::function<void()>& writer)
{
    {
        app::PrintFileOutput out;
        writer();
        out.Close();
    }
    return app::ReadPrintFile(app::PrintFilePath());
}

// A section of networks 1 and 2 as the print file holds it.
struct GoldenSection {
    const char* name;
    void (*writer)(int16_t);
    int16_t network;
    QStringList records;
};
// Each written while the other network is current: the records, the
// writer's network left current and no box shown.
inline void ExpectSections(std::initializer_list<GoldenSection> cases, const std::function<QStringList()>& shown)
{
    for (const GoldenSection& c : cases) {
        SCOPED_TRACE(c.name);
        ralun::SwitchToSystem(c.network == 1 ? 2 : 1);
        EXPECT_EQ(Write([&] { c.writer(c.network); }), c.records);
        EXPECT_EQ(ralun::g_CurrentNetwork, c.network);
        EXPECT_TRUE(shown().isEmpty()) << shown().join('|').toStdString();
    }
}

} // namespace raluntest
