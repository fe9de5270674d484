// A number typed into a page in the forms a user writes it, read in the
// user's locale (here one whose decimal symbol is a comma): a field takes a
// number of its range whatever its form and refuses a text that is no
// number with the program's message.
#include "PageHarness.h"

#include "testing/NumberForms.h"

#include <QLineEdit>

using namespace ralun;

namespace {

class TypedNumbers : public raluntest::PageHarness { };

TEST_F(TypedNumbers, AFieldReadsEveryFormOfANumberInTheUsersLocale)
{
    const kvtest::UserLocale german(QLocale(QLocale::German, QLocale::Germany));
    app::ConfigPage* page = Open("frmNetworkIdentity");
    ASSERT_NE(page, nullptr);
    const char* const notANumber = "Field must contain a numeric value.";
    const char* const outOfRange = "Please enter a value between 0 and 32767";
    kvtest::ExpectNumberForms(Control<QLineEdit>(page, "txtValueOfINFOInRQR"), {
                                                                                   {"12,5", std::nullopt},
                                                                                   {"12.5", std::nullopt},
                                                                                   {" 12", std::nullopt},
                                                                                   {"1e3", std::nullopt},
                                                                                   {"-0", std::nullopt},
                                                                                   {"1e5", outOfRange},
                                                                                   {"-1", outOfRange},
                                                                                   {"", notANumber},
                                                                                   {"12x", notANumber},
                                                                                   {"1,2,3", notANumber},
                                                                               });
    page->Unload();
}

} // namespace
