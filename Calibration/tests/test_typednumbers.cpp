// A number typed into a page in the forms a user writes it, read in the
// user's locale (here one whose decimal symbol is a comma): an entry takes
// a number of its range whatever its form and refuses any other text with
// its range.
#include "CalPagesSupport.h"

#include "pages/frmAdvanced.h"
#include "testing/NumberForms.h"

#include <QLineEdit>

namespace {

using namespace veskotest;

class TypedNumbers : public CalPages { };

TEST_F(TypedNumbers, AnEntryReadsEveryFormOfANumberInTheUsersLocale)
{
    const kvtest::UserLocale german(QLocale(QLocale::German, QLocale::Germany));
    SetStaticData(QStringLiteral("txtRSSIThresshold"), QStringLiteral("40"));
    auto* p = open<frmAdvanced>(Page::Advanced);
    ASSERT_TRUE(p && p->InTest());
    activateFrame();
    const char* const range = "Please enter a value between 10 and 255";
    kvtest::ExpectNumberForms(p->findChild<QLineEdit*>(QStringLiteral("txtRSSI")), {
                                                                                       {"12,5", std::nullopt},
                                                                                       {"12.5", std::nullopt},
                                                                                       {" 12", std::nullopt},
                                                                                       {"1e2", std::nullopt},
                                                                                       {"1e3", range},
                                                                                       {"-0", range},
                                                                                       {"", range},
                                                                                       {"12x", range},
                                                                                   });
    g_CommTimeout = true; // leave without storing
    CloseCurrentForm();
    g_CommTimeout = false;
}

} // namespace
