// The traits of the configuration pages, one row per page: where the pages
// differ within the one contract. A page takes its row by its number.
#include "pages/ConfigPage.h"

#include "platform/Error.h"

#include <map>

namespace mavek {

namespace {

using enum CloseKind;

// Turns one positional line of the table into named traits. The flags are easy to swap, since the
// compiler accepts them in any order: clears stands before the close kind, stopAtFirst and
// addDelete after it. For page 26 the tail "true, ReleasingSnapshot, true, true" reads as clears
// the form-valid state, releases its snapshot on closing, stops at the first failure, has add and
// delete. The texts are read as Latin-1, so other characters would come out wrong.
PageTraits row(int32_t page, int32_t help, const char* load, const char* save, const char* revert, bool clears,
               CloseKind close, bool stopAtFirst, bool addDelete)
{
    return {.page = page,
            .helpId = help,
            .loadText = QString::fromLatin1(load),
            .saveText = QString::fromLatin1(save),
            .revertText = QString::fromLatin1(revert),
            .clearsFormValid = clears,
            .close = close,
            .stopAtFirstFailure = stopAtFirst,
            .addDelete = addDelete};
}

const std::map<int32_t, PageTraits>& table()
{
    // Pages 2 to 24: the channel, scanning and radio-wide settings pages; a
    // page's location texts come with the page. Pages 13 and 25 to 31: the
    // network and signalling pages. The grid pages release their snapshot
    // when they close.
    static const std::map<int32_t, PageTraits> rows = [] {
        // The rows agree with the variants in pagefunc/PageDispatch.cpp: the four pages that pass
        // false for clears (2, 4, 22 and 24) are the ones marked SettingsKeepingValid there, and
        // the four that stop at the first failure (26, 28, 30 and 31) are record pages. The
        // snapshot is released by the record pages 26, 28 and 30 as well as by the grid pages 7,
        // 10 and 11. A page whose variant changes needs its row here looked at too.
        std::map<int32_t, PageTraits> m;
        // The map is keyed by the page number inside the row, so the order of the rows does not
        // matter. emplace keeps the first entry for a key: a second row with the same number would
        // be dropped without an error.
        for (const PageTraits& t : {
                 row(2, 101000, "Spec Load Event", "Specification - SaveData", "Specification - RevertForm", false,
                     Plain, false, false),
                 row(3, 401000, "", "", "", true, Plain, false, false),
                 row(4, 402000, "Transmitter Setup Load Event", "Transmitter Setup - SaveData",
                     "Transmitter Setup - RevertForm", false, Plain, false, false),
                 row(5, 104000, "", "", "", true, Plain, false, false),
                 row(6, 400000, "", "", "", true, Plain, false, false),
                 row(7, 404000, "", "", "", true, ReleasingSnapshot, false, true),
                 row(8, 407000, "", "", "", true, Plain, false, true),
                 row(9, 421000, "", "", "", true, Plain, false, false),
                 row(10, 405000, "Birdie Channels Load Event", "SaveData - Birdie Channels",
                     "RevertForm - Birdie Channels", true, ReleasingSnapshot, false, true),
                 row(11, 406000, "", "", "", true, ReleasingSnapshot, false, true),
                 row(12, 102000, "", "", "", true, Plain, false, false),
                 row(14, 105000, "", "", "", true, Plain, false, false),
                 row(16, 403000, "", "", "", true, Plain, false, true),
                 row(22, 106000, "", "", "", false, Plain, false, false),
                 row(24, 107000, "", "", "", false, Plain, false, false),
                 row(13, 103000, "DTMF Load Event", "DTMF - SaveData", "DTMF - RevertForm", true, Plain, false, true),
                 row(25, 422000, "General Options Load Event", "General Options - SaveData",
                     "General Options - RevertForm", true, Plain, false, false),
                 row(26, 426000, "Network Ident Load Event", "Network - SaveData", "Network - RevertForm", true,
                     ReleasingSnapshot, true, true),
                 row(27, 427000, "Emergency Load Event", "Emergency - SaveData", "Emergency - RevertForm", true,
                     AwareOfRevertAndClose, false, false),
                 row(28, 423000, "MDC1200 Ident Load Event", "MDC1200 - SaveData", "MDC1200 - RevertForm", true,
                     ReleasingSnapshot, true, true),
                 row(29, 428000, "MDC1200Decode Ident Load Event", "MDC1200Decode - SaveData",
                     "MDC1200Decode - RevertForm", true, Plain, false, true),
                 row(30, 424000, "GStar Ident Load Event", "GStar - SaveData", "GStar - RevertForm", true,
                     ReleasingSnapshot, true, true),
                 row(31, 425000, "TwoTone Ident Load Event", "TwoTone - SaveData", "TwoTone - RevertForm", true,
                     AwareOfRevertAndClose, true, true),
             })
            m.emplace(t.page, t);
        return m;
    }();
    // The map is filled once, at the first call, and is constant afterwards, so references to its
    // rows stay valid.
    return rows;
}

} // namespace

// Gives a reference into the shared table, not a copy; it may be kept for the rest of the
// program's run.
const PageTraits& TraitsOfPage(int32_t page)
{
    const auto& rows = table();
    const auto it = rows.find(page);
    // A number without a row, such as 15, raises an error, so a page cannot run on made-up default
    // traits.
    if (it == rows.end())
        plat::Raise(plat::ErrNo::SubscriptOutOfRange, plat::StandardDescription(plat::ErrNo::SubscriptOutOfRange));
    return it->second;
}

} // namespace mavek
