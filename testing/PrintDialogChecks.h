#pragma once
// What the print command of every program shows before anything prints.
#include "common/Printer.h"
#include "testing/DialogWatch.h"
#include "testing/ProgramTest.h"
#include "testing/TestEnv.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QPrinterInfo>
#include <QPushButton>
#include <QStringList>

#include <gtest/gtest.h>

namespace kvtest {

// Without a printer installed the print command shows its dialog all the
// same (the report then goes to a PDF file whose name the job asks): no box,
// the one dialog of type Dialog, closed again. With a printer installed
// nothing is tried. The printer is set back to the default either way.
template <typename Dialog>
void ExpectThePrintDialogWithoutAPrinter(QAction* print, Dialog* (*loadedDialog)())
{
    app::Printer().Reset();
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        return;
    print->trigger();
    EXPECT_TRUE(Sink().shown.empty()) << ShownTexts().join('|').toStdString();
    EXPECT_EQ(ShownWindows<Dialog>(), 1);
    ASSERT_NE(loadedDialog(), nullptr);
    loadedDialog()->cmdClose->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace kvtest
