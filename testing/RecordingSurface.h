#pragma once
// A report surface that records what a renderer prints: each text with its
// page and position, and the job's new pages, end and abandon. Its page and
// font are fixed (a text is 200 twips high, 100 twips a character wide), and
// it can be told to fail at a given text. A4() and Letter() give the
// printable area of real paper (a quarter inch from each edge) in the
// report font's line height (8 points of Courier, 203 twips).
#include "common/ReportRenderer.h"
#include "platform/Error.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace kvtest {

class RecordingSurface : public app::ReportSurface {
public:
    struct Printed {
        int page;
        int x;
        int y;
        QString text;
    };
    int PageWidth() const override { return width; }
    int PageHeight() const override { return height; }
    int TextHeight(const QString&) const override { return lineHeight; }
    int TextWidth(const QString& text) const override { return 100 * static_cast<int>(text.size()); }
    void PrintAt(int x, int y, const QString& text) override
    {
        if (failAtText >= 0 && static_cast<int>(printed.size()) == failAtText)
            plat::Raise(plat::ErrNo::DeviceIoError, QStringLiteral("The printer went away"), QStringLiteral("Printer"));
        printed.push_back({page, x, y, text});
    }
    void NewPage() override
    {
        ++page;
        events << QStringLiteral("NewPage");
    }
    void EndDoc() override { events << QStringLiteral("EndDoc"); }
    void AbandonDoc() override { events << QStringLiteral("AbandonDoc"); }

    // The texts of a page, in order.
    QStringList Texts(int onPage) const
    {
        QStringList out;
        for (const Printed& p : printed)
            if (p.page == onPage)
                out << p.text;
        return out;
    }

    static RecordingSurface Paper(int sheetWidth, int sheetHeight)
    {
        RecordingSurface s;
        s.width = sheetWidth - 2 * 360;
        s.height = sheetHeight - 2 * 360;
        s.lineHeight = 203;
        return s;
    }
    static RecordingSurface A4() { return Paper(11906, 16838); }
    static RecordingSurface Letter() { return Paper(12240, 15840); }

    int width = 12240;
    int height = 15840;
    int lineHeight = 200;
    int failAtText = -1;
    int page = 1;
    std::vector<Printed> printed;
    QStringList events;
};

// The surface a renderer is given in a test: it prints into a recording
// surface that outlives the renderer's use of it, so the test reads it.
struct ForwardingSurface : app::ReportSurface {
    explicit ForwardingSurface(RecordingSurface& s)
        : to(s)
    {
    }
    int PageWidth() const override { return to.PageWidth(); }
    int PageHeight() const override { return to.PageHeight(); }
    int TextHeight(const QString& t) const override { return to.TextHeight(t); }
    int TextWidth(const QString& t) const override { return to.TextWidth(t); }
    void PrintAt(int x, int y, const QString& t) override { to.PrintAt(x, y, t); }
    void NewPage() override { to.NewPage(); }
    void EndDoc() override { to.EndDoc(); }
    void AbandonDoc() override { to.AbandonDoc(); }
    RecordingSurface& to;
};

} // namespace kvtest
