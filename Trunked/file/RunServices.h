#pragma once
// What the trunked read and program runs ask of the networks and the data
// files: a registry of calls that the network and data-file modules fill in
// (file/Networks.cpp, when InitialiseSystems has the working database) and
// tests may replace. Until then every call fails (error 91, its name and
// "is not available: the networks are not set up"), so a run that comes
// first fails with that text: nothing is checked, saved or read as if.

#include "common/DataFileRead.h"

#include <QString>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <vector>

namespace ralun {

struct RunServices {
    // AddSystem(how): a new network becomes current ("<NONE>": filled from
    // the default data file; "<DONT MAP DATA>": empty).
    std::function<void(const QString& how)> addSystem;
    // SwitchToSystem(n): network n becomes current.
    std::function<void(int network)> switchToSystem;
    // MapFileToData(path): the records of the image are mapped into the
    // current network; False when the image is refused.
    std::function<bool(const QString& path)> mapFileToData;
    // MapRadioImageToData(path, version): a network's image as read from
    // the radio, decoded under the radio's database version (its item 0 is
    // the radio's identity record, already decoded by the run).
    std::function<bool(const QString& path, const QString& databaseVersion)> mapRadioImage;
    // MapDataToFile(path): the current network written as an image of its
    // own (g_DynamicBytes counted).
    std::function<void(const QString& path)> mapDataToFile;
    // Before a read: the current network's tables at their defaults and the
    // ident arrays cleared.
    std::function<void()> prepareRead;
    // After a failed read: the configuration held before the read put back
    // (Networks.h HoldConfiguration); when none was held, all four networks
    // emptied, then network 1 with the default data (AddSystem "<NONE>").
    std::function<void()> restoreAfterFailedRead;
    // FinalProgramValidation(): the cross-page rules before a save or a
    // programming run (a rule that fails shows its own message; the
    // networks register validation/FinalProgramValidation).
    std::function<bool()> finalProgramValidation;
    // CheckUnsupportedFeatures(0 when saving a data file): False when the
    // user chose not to lose what the version in force cannot hold.
    std::function<bool(int saving)> checkUnsupportedFeatures;
    // ValidateRadioPreProgramming(): the checks against the identified
    // radio, False when programming must not go on.
    std::function<bool()> validateRadioPreProgramming;
    // The items that every network of a radio holds at the version in force
    // (file/FileMapping RadioHeldItems), and the bytes of such an item that
    // has a fixed size (data/ItemSizes FixedItemSize, 0 for another).
    std::function<std::vector<int16_t>()> heldItems;
    std::function<int32_t(int16_t item)> fixedItemSize;
    // The table of the items' shapes by which a reply is judged whole
    // (file/FileMapping ItemShapes).
    std::function<std::vector<app::WholeItemRule>()> itemShapes;
    // A field of the radio-wide row (RadioModel, RadioSerialNumber).
    std::function<void(const QString& field, const QVariant& value)> setCommonData;
    std::function<QVariant(const QString& field)> commonData;
};

// The registry in force (every call refusing until registered).
RunServices& Services();
// Puts the refusing calls back, as before the start registered the networks.
void ResetRunServices();

} // namespace ralun
