// The calibration pages at the ends of their sliders: whatever a technician
// sets and commits is either refused with a message, storing nothing, or
// stored as values that the data file and the radio's item hold.
#include "CalPagesSupport.h"

#include "func/ReadWriteRadio.h"
#include "testing/PageDriver.h"

#include <QAbstractSlider>
#include <QApplication>
#include <QFile>
#include <QRegularExpression>

namespace veskotest {
namespace {

class PageExtremes : public CalPages {
protected:
    QByteArray saved(const char* name)
    {
        const QString path = dir.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(MapDataToFile(path)) << shownTexts().join('|').toStdString();
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(PageExtremes, EverySliderPageStoresOrRefusesItsExtremesAndTheFileHoldsWhatItStored)
{
    struct Case {
        int32_t page;
        const char* band;
    };
    const Case cases[] = {{Page::PABias, "H5"},      {Page::TCXO, "H5"},     {Page::Power, "H5"},
                          {Page::TwoFiveOffset, "B1"}, {Page::Tuning, "B1"},  {Page::Tuning, "H6"},
                          {Page::Modulation, "H5"},  {Page::SquelchFull, "H5"}};
    SetStaticData(QStringLiteral("DBLowPowerPA"), QStringLiteral("40"));
    for (const Case& c : cases) {
        for (const Qt::Key end : {Qt::Key_End, Qt::Key_Home}) {
            SCOPED_TRACE(std::string(PageByNumber(c.page)->window) + " " + c.band + (end == Qt::Key_End ? " End" : " Home"));
            start(c.band);
            auto* p = open<CalibrationPage>(c.page);
            ASSERT_TRUE(p && p->InTest()) << shownTexts().join('|').toStdString();
            activateFrame();
            int moved = 0;
            for (QAbstractSlider* s : p->findChildren<QAbstractSlider*>()) {
                if (!s->isVisible() || !s->isEnabled() || !p->InTest())
                    continue;
                kvtest::PressKey(s, end);
                QApplication::processEvents();
                ++moved;
            }
            ASSERT_GT(moved, 0);
            ASSERT_TRUE(p->InTest()) << shownTexts().join('|').toStdString();
            sink().Reset();
            sim->ClearCommands();
            ValidateCurrentForm();
            if (page && page->IsLoaded()) {
                // Refused: the page said why and sent no shut-down.
                EXPECT_FALSE(shownTexts().isEmpty());
                EXPECT_FALSE(g_FormValid);
                EXPECT_TRUE(sim->Commands().filter(QRegularExpression(QStringLiteral("^(20|23)$"))).isEmpty());
                g_CommTimeout = true;
                CloseCurrentForm();
                g_CommTimeout = false;
            } else {
                EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('|').toStdString();
            }
            // What is stored saves without a box, and loads and saves again
            // unchanged.
            sink().Reset();
            const QByteArray first = saved("first.v47c");
            EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('|').toStdString();
            ASSERT_TRUE(MapDataFromFile(dir.filePath(QStringLiteral("first.v47c")))) << shownTexts().join('|').toStdString();
            EXPECT_EQ(saved("second.v47c"), first);
            // And the programming run writes it to the radio.
            sink().Reset();
            g_TempFilePath = dir.filePath(QStringLiteral("KV47Temp.v47c"));
            g_Operation = 2;
            RunReadWriteRadio();
            EXPECT_FALSE(g_RadioRunFailed) << shownTexts().join('|').toStdString();
            EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('|').toStdString();
            EXPECT_FALSE(Received().filter(QRegularExpression(QStringLiteral("^w47"))).isEmpty());
            sim->Stop();
        }
    }
}

} // namespace
} // namespace veskotest
