// Trimming the configuration to a newly chosen model.
#include "validation/ModelTrimming.h"

#include "Globals.h"
#include "common/Application.h"
#include "common/WorkingDatabase.h"
#include "func/CommonFunc.h"
#include "func/IdentPools.h"
#include "platform/Dao.h"
#include "platform/Error.h"
#include "nls/NLS.h"
#include "validation/ChannelValidators.h"

#include <functional>
#include <vector>

namespace mavek {

namespace {

using Rs = plat::dao::Recordset;

// A record set that is not open raises an error here, before a trimming step can compare its row
// count with a limit.
Rs& shared(const Recordset& rs)
{
    if (!rs)
        plat::Raise(plat::ErrNo::ObjectVariableNotSet);
    return *rs;
}

// The limits are in the order of the fields of ModelLimits: channels, address book, the three
// resets (name, new channel, new status), status labels.
struct ModelRow {
    long model;
    ModelLimits limits;
};

// The models with limits of their own; the specification page offers 14 to
// 16, the others are earlier models a data file may still name.
const ModelRow kModelRows[] = {
    {4, {75, 1, true, true, true, 0}},       // 3898
    {5, {510, 20, false, false, false, 100}}, // 3908
    {12, {100, 1, true, false, true, 0}},     // 3903
    {13, {100, 20, false, false, false, 100}}, // 3906
    {14, {75, 1, true, true, true, 0}},       // KV4710
    {15, {128, 20, false, false, false, 100}}, // KV4715
    {16, {350, 20, false, false, false, 100}}, // KV4720
};

void inform(const QString& english, const QStringList& args) { NLSMsgBox(NLSFmt(english, args), 64); }

bool sameText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Deletes records from the end of the record set until it holds `maximum`;
// `beforeDelete` sees each record before it goes. One transaction: a failure
// rolls the table back, the record set reads it again and the failure goes
// on. True when records were removed.
bool removeFromEnd(Rs& rs, long maximum, const std::function<void(Rs&)>& beforeDelete = {})
{
    // A table exactly at its limit is left alone, and no transaction is opened for it.
    if (rs.RecordCount() <= maximum)
        return false;
    // The transaction lives inside the try block, so on a failure it is ended before the handler
    // runs. The Requery therefore reads the restored rows.
    try {
        plat::dao::Transaction transaction(app::WorkingDb());
        rs.MoveLast();
        // With 78 rows and a maximum of 75 this deletes the last row three times, stepping back
        // after the first two deletions, and ends at 75.
        while (rs.RecordCount() > maximum) {
            // The row's fields can only be read before the deletion, so the callback has to come
            // first.
            if (beforeDelete)
                beforeDelete(rs);
            rs.Delete();
            // After a deletion the current row is gone, so the next one to delete must be made
            // current. The last round does not step, as with a maximum of 0 there would be no row
            // left to step to.
            if (rs.RecordCount() > maximum)
                rs.MovePrevious();
        }
        transaction.Commit();
    } catch (...) {
        // Brings the shared record set back in line with the table before the failure reaches the
        // caller, since other code uses the same record set.
        rs.Requery();
        throw;
    }
    return true;
}

} // namespace

ModelLimits LimitsOfModel(long modelId)
{
    for (const ModelRow& row : kModelRows)
        if (row.model == modelId)
            return row.limits;
    // The defaults of ModelLimits stand for the rest: one address book entry, no status labels and
    // no resets. Only the channel limit is looked up.
    ModelLimits other;
    other.channels = MaxChannels(static_cast<int32_t>(modelId));
    return other;
}

void RemoveExcessChannels(const QString& modelName)
{
    const ModelLimits limits = LimitsOfModel(app::AppGetRadioModelCode(modelName));
    // A limit of 0 means unknown rather than none, and leaves both channels and birdie channels
    // untouched; otherwise every row would be deleted.
    if (limits.channels <= 0)
        return;
    const QString maximum = QString::number(limits.channels);

    Rs& channels = shared(g_rsChannel);
    if (channels.RecordCount() > limits.channels) {
        inform(QStringLiteral("There are more Channels defined than allowed, %0:s radios have a maximum of %1:s "
                              "Channels, the extra Channels will be removed."),
               {modelName, maximum});
        // The idents are released once the rows are gone for good.
        std::vector<int16_t> released;
        // The idents are collected while the rows go. If the deletion fails, the exception passes
        // over the release loop, so no ident is freed for a channel that still exists.
        removeFromEnd(channels, limits.channels, [&released](Rs& rs) {
            released.push_back(static_cast<int16_t>(rs.Field(QStringLiteral("ChanID")).toInt()));
        });
        for (int16_t ident : released)
            FreeIdent(ident);
    }

    // Counted separately against the same limit: on model 15, 130 channels and 40 birdie channels
    // lose two channels and no birdie channel. No ident is released for a birdie channel here.
    Rs& birdies = shared(g_rsBirdieChannel);
    if (birdies.RecordCount() > limits.channels) {
        inform(QStringLiteral("There are more Birdie Channels defined than allowed, %0:s radios have a maximum of "
                              "%1:s Birdie Channels, the extra Birdie Channels will be removed."),
               {modelName, maximum});
        removeFromEnd(birdies, limits.channels);
    }
}

void RemoveExcessAddressBookEntries(const QString& modelName)
{
    const ModelLimits limits = LimitsOfModel(app::AppGetRadioModelCode(modelName));
    Rs& book = shared(g_rsAlphaSymbols);
    if (book.RecordCount() > limits.addressBook) {
        inform(QStringLiteral("There are more address book entries defined than allowed, %0:s radios have a maximum "
                              "of %1:s address book entries, the extra entries will be removed."),
               {modelName, QString::number(limits.addressBook)});
        removeFromEnd(book, limits.addressBook);
    }
    // An empty book has no row to set back, and most models in the table set no fields back at
    // all.
    if (book.RecordCount() == 0 || !(limits.resetsName || limits.resetsNewStatus || limits.resetsNewChannel))
        return;

    // Trimming may have left the record set on a deleted row. The models that set fields back all
    // hold one entry, so the first row is the only one.
    book.MoveFirst();
    const QString none = NLSFmt(QStringLiteral("NONE"));
    const QString defaultName = QStringLiteral("SYMBOL01");
    // Ignores case, so a name stored as "symbol01" already counts as the default.
    const auto differs = [&book](const char* field, const QString& value) {
        return !sameText(book.Field(QLatin1String(field)).toString(), value);
    };
    // Only fields the model sets back are compared, so an entry already at its defaults causes
    // neither a message nor a write.
    const bool reset = (limits.resetsName && differs("AlphaName", defaultName))
                       || (limits.resetsNewChannel && differs("AlphaNewChannel", none))
                       || (limits.resetsNewStatus && differs("AlphaNewStatus", none));
    if (!reset)
        return;
    // The wording follows the New Channel flag: models 4 and 14 lose all three fields, while model
    // 12 keeps its New Channel.
    inform(limits.resetsNewChannel
               ? QStringLiteral("The Name, New Channel, and New Status fields are not available for %0:s address "
                                "book entries, they will be set to defaults.")
               : QStringLiteral("The Name, and New Status fields are not available for %0:s address book entries, "
                                "they will be set to defaults."),
           {modelName});
    book.Edit();
    if (limits.resetsName)
        book.SetField(QStringLiteral("AlphaName"), defaultName);
    if (limits.resetsNewChannel)
        book.SetField(QStringLiteral("AlphaNewChannel"), none);
    if (limits.resetsNewStatus)
        book.SetField(QStringLiteral("AlphaNewStatus"), none);
    book.Update();
}

void RemoveExcessStatusLabels(const QString& modelName)
{
    const ModelLimits limits = LimitsOfModel(app::AppGetRadioModelCode(modelName));
    Rs& labels = shared(g_rsStatusLabels);
    // With a limit of 0 and no labels this returns as well, so the user is not told about a
    // removal that does not happen.
    if (labels.RecordCount() <= limits.statusLabels)
        return;
    // A limit of 0 gets its own wording, because a maximum of 0 would read oddly; the removal
    // below is the same for both.
    if (limits.statusLabels > 0)
        inform(QStringLiteral("There are more Status Labels defined than allowed, %0:s radios have a maximum of %1:s "
                              "Status Labels, the extra Status Labels will be removed."),
               {modelName, QString::number(limits.statusLabels)});
    else
        inform(QStringLiteral("Status Labels are not available for %0:s radios, they will be removed."), {modelName});
    removeFromEnd(labels, limits.statusLabels);
}

// Handles channels first and presets second, each in its own transaction. A failure among the
// presets leaves the changes to the channels in place.
void ForceTxSignallingToRxType(const QString& modelName)
{
    const long model = app::AppGetRadioModelCode(modelName);
    if (AllowsMixedSignalling(static_cast<int32_t>(model)))
        return;

    // Gives every row whose transmit code is of another kind than its receive
    // code the receive code; `announce` runs before the first change.
    const auto force = [](Rs& rs, const char* rxField, const char* txField, const std::function<void()>& announce) {
        // Leaves before MoveFirst, which needs a row to stand on.
        if (rs.RecordCount() == 0)
            return;
        const QString rx = QLatin1String(rxField);
        const QString tx = QLatin1String(txField);
        bool announced = false;
        try {
            plat::dao::Transaction transaction(app::WorkingDb());
            for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
                const QString rxCode = rs.Field(rx).toString();
                QString txCode = rs.Field(tx).toString();
                // A row whose codes may stand together is skipped and keeps its transmit code,
                // even if that differs from the receive code. The last argument is false here, and
                // the user is told through announce instead.
                if (ValidateCTCSSDCSCode(txCode, rxCode, QStringLiteral("Tx"), false))
                    continue;
                // One message covers the whole table, however many rows change; with no offending
                // row there is none.
                if (!announced) {
                    announced = true;
                    announce();
                }
                rs.Edit();
                // The receive code is written as it was read; the local txCode serves only the
                // test above.
                rs.SetField(tx, rxCode);
                rs.Update();
            }
            transaction.Commit();
        } catch (...) {
            rs.Requery();
            throw;
        }
    };

    force(shared(g_rsChannel), "CTCSS_DCS_Rx", "CTCSS_DCS_Tx", [&modelName] {
        inform(QStringLiteral("Tx Signalling must be the same type as Rx Signalling for %0:s radios. Tx Signalling "
                              "will be set to the value of Rx Signalling for those Channels affected"),
               {modelName});
    });
    force(shared(g_rsChanSigPresets), "RxSignal", "TxSignal", [&modelName, model] {
        // Only model 3 gets a message about the presets. On other models that reach this point the
        // presets are changed without one.
        if (model == 3)
            inform(QStringLiteral("Tx Signalling must be the same type as Rx Signalling for %0:s radios. Tx "
                                  "Signalling will be set to the value of Rx Signalling for those Channel Signalling "
                                  "Presets affected"),
                   {modelName});
    });
}

} // namespace mavek
