// A number typed into a page in the forms a user writes it, read in the
// user's locale (here one whose decimal symbol is a comma): a field takes a
// whole number of its range whatever its form and refuses a fraction or a
// text that is no number without a word.
#include "PageHarness.h"

#include "testing/NumberForms.h"

#include <QLineEdit>

using namespace mavek;

namespace {

class TypedNumbers : public mavektest::PageHarness { };

TEST_F(TypedNumbers, AFieldReadsEveryFormOfANumberInTheUsersLocale)
{
    const kvtest::UserLocale german(QLocale(QLocale::German, QLocale::Germany));
    app::ConfigPage* page = Open("frmScanGroups");
    ASSERT_NE(page, nullptr);
    const char* const outOfRange = "Please enter a value between 0 and 25000";
    kvtest::ExpectNumberForms(Control<QLineEdit>(page, "txtGroupHoldTime"), {
                                                                                {"100,0", std::nullopt},
                                                                                {"100.0", std::nullopt},
                                                                                {" 200", std::nullopt},
                                                                                {"1e3", std::nullopt},
                                                                                {"-0", std::nullopt},
                                                                                {"100,5", ""},
                                                                                {"1e5", outOfRange},
                                                                                {"", ""},
                                                                                {"12x", ""},
                                                                            });
    page->Unload();
}

} // namespace
