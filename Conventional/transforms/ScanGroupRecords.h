#pragma once
// The record fields of the scan-group items of the program's own data and of
// the QEL data files: a scan group's record (ident, name, type, user flag,
// members as channel positions, fast vote), and the record of ident 510 with
// the radio-wide scan settings and the background scan list.

#include "transforms/FieldCodec.h"

namespace mavek::scangroups {

constexpr int kSettingsIdent = 510;

const codec::FieldTable& GroupFields();
const codec::FieldTable& SettingsFields();

} // namespace mavek::scangroups
