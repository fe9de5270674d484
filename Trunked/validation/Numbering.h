#pragma once
// The numbering arithmetic of two dialling schemes.
//
// Nokia ANN: a unit or group is dialled as prefix, fleet, for mini fleets a
// leading digit, and a unit number, while the radio works with MPT 1327
// prefixes and idents and MPT 1343 fleet numbers. Fleet sizes ("Large",
// "Small", "Mini", "Undetermined") and numbering models ("Small", "Medium",
// "Large", "Extended Large") travel as their translated texts (NLSFmt).
// FPP and MEP come from the current network's fleet structure
// (g_rsFleetStructGrid, read through a clone).
//
// LMS (the CPSX scheme): each MPT 1327 prefix holds 8100 idents, which the
// fleet-structure row of the prefix divides into up to four classes of
// fleets by the cumulative boundaries L, M and S (tenths of a prefix). A
// unit is dialled as fleet (20 to 79) and unit number (200 to 999); the
// dialled prefix is the MPT 1327 prefix plus 200.
//
// Numbers travel as decimal text (ANN) or 16-bit integers (LMS); every step
// is 16-bit arithmetic and an overflow is a failure (plat::VbError 6). The
// ANN procedures trap their failures (reported with their location text,
// passed on in a debug run) except GetFirstFleetIdent and GetLastFleetIdent;
// the LMS procedures trap nothing.

#include "Globals.h"

#include <QString>

#include <cstdint>

namespace plat::dao {
class Recordset;
}

namespace ralun {

// --- Nokia ANN ---------------------------------------------------------------

// "Mini" when fleet >= 100 - 10 x MEP, else "Small" when fleet >= 10 x FPP,
// else "Large" (translated). An empty or blank prefix counts as "0"; an fpp
// of -1 takes FPP and MEP of the prefix from the fleet structure. Empty
// after a failure.
QString ReturnFleetSize(const QString& prefix, const QString& fleet, int16_t fpp, int16_t mep);
// FPP (MEP) of the first fleet-structure row whose StopPrefix is not below
// the prefix, as text; "0" when there is none (and after a failure).
QString GetFPP(const QString& prefix);
QString GetMEP(const QString& prefix);
// The MPT 1327 prefix and ident of an ANN number. outPrefix is the prefix;
// outIdent is left as it was for a size that is none of the three.
void ANN2PrefixIdent(const QString& fleetSize, const QString& leadingDigit, const QString& prefix,
                     const QString& fleet, const QString& unit, QString& outPrefix, QString& outIdent);
// The base ident of the fleet's individual (group) numbers: the ident of
// unit 200 (900) when unitId is 100 or more, else of unit 20 (90).
QString GetIBI(const QString& fleetSize, const QString& leadingDigit, const QString& prefix,
               const QString& fleet, const QString& unitId);
QString GetGBI(const QString& fleetSize, const QString& leadingDigit, const QString& prefix,
               const QString& fleet, const QString& unitId);
// The fleet's MPT 1343 individual (group) fleet number; "2001" ("2351")
// when no formula applies. No trap of their own.
QString GetFirstFleetIdent(const QString& leadingDigit, const QString& prefix, const QString& fleet, int16_t fpp,
                           int16_t mep);
QString GetLastFleetIdent(const QString& leadingDigit, const QString& prefix, const QString& fleet, int16_t fpp,
                          int16_t mep);
// An MPT 1343 number (dialled prefix, fleet number, unit number) as an ANN
// number; a number that does not fit the fleet structure becomes the first
// fleet of prefix 0.
void Convert1343toANN(QString prefix, QString fleetNumber, QString unitNumber, QString& numberingModel,
                      QString& fleetSize, QString& leadingDigit, QString& annPrefix, QString& annFleet,
                      QString& unit);
// An MPT 1327 prefix (0 to 127) and ident as an ANN number, the prefix laid
// out for the numbering model; an ident that fits no fleet becomes a number
// of prefix 0.
void Convert1327GroupToANN(QString prefix, QString ident, QString numberingModel, QString& fleetSize,
                           QString& leadingDigit, QString& annPrefix, QString& annFleet, QString& annUnit);

// --- LMS (CPSX) --------------------------------------------------------------
// fleetStruct is a record set on the current network's FleetStructGridTable;
// prefix is the dialled prefix (MPT 1327 prefix + 200). The overloads on a
// shared record set fail with 91 when it holds no object.

// L, M and S of the last row whose prefix range holds the prefix; -1 each
// when none does. Walks the record set itself (it stands at its end after).
void GetLMSCounts(plat::dao::Recordset& fleetStruct, int16_t prefix, int16_t& large, int16_t& medium,
                  int16_t& small);
void GetLMSCounts(const Recordset& fleetStruct, int16_t prefix, int16_t& large, int16_t& medium, int16_t& small);
// Spare, individual and group idents of a block of the class: 1 (10, 700,
// 100), 2 (0, 354, 51), 3 (0, 236, 34), 4 (0, 118, 17), other (0, 0, 0).
void GetLMSClassParameters(int16_t lmsClass, int16_t& a, int16_t& b, int16_t& c);
// First and last ident of a class of the prefix (0 for another class).
int16_t LMSClassStart(int16_t lmsClass, int16_t large, int16_t medium, int16_t small);
int16_t LMSClassSize(int16_t lmsClass, int16_t large, int16_t medium, int16_t small);
// An ident of the prefix (from 1 to 65535, the item's whole range) as fleet
// and unit number.
void GetLMSRangeLimits(int32_t ident, int16_t& fleet, int16_t& unit, int16_t large, int16_t medium,
                       int16_t small);
void GetLMSIndividualNumber(int32_t ident, int16_t& fleet, int16_t& unit, int16_t a, int16_t b, int16_t c,
                            int16_t lmsClass);
void GetLMSGroupNumber(int32_t ident, int16_t& fleet, int16_t& unit, int16_t a, int16_t b, int16_t c,
                       int16_t lmsClass);
void GetLMSSpareGroupNumber(int32_t ident, int16_t& fleet, int16_t& unit, int16_t a, int16_t b, int16_t c);
// The class (1 to 4) whose fleet numbers hold the fleet; 0 for none.
int16_t GetLMSFleetClass(plat::dao::Recordset& fleetStruct, int16_t prefix, int16_t fleet);
int16_t GetLMSFleetClass(const Recordset& fleetStruct, int16_t prefix, int16_t fleet);
// The ident (1 to 8100) of a unit or group number of the fleet; -1 when the
// fleet has no such number.
int16_t ConvertLMSNumber(plat::dao::Recordset& fleetStruct, int16_t prefix, int16_t fleet, int16_t number);
int16_t ConvertLMSNumber(const Recordset& fleetStruct, int16_t prefix, int16_t fleet, int16_t number);
// The highest individual number of the fleet (b + 199; 199 in no class) and
// its highest group number (c + 899, a + 899 for an odd fleet of class 1;
// 899 in no class). Both read a clone and leave the record set's row alone.
int16_t GetLMSFleetBase(plat::dao::Recordset& fleetStruct, int16_t prefix, int16_t fleet);
int16_t GetLMSFleetBase(const Recordset& fleetStruct, int16_t prefix, int16_t fleet);
int16_t GetLMSIdentBase(plat::dao::Recordset& fleetStruct, int16_t prefix, int16_t fleet);
int16_t GetLMSIdentBase(const Recordset& fleetStruct, int16_t prefix, int16_t fleet);
// A fleet-structure row holds the prefix; the fleet has a class.
bool IsLMSPrefixDefined(plat::dao::Recordset& fleetStruct, int16_t prefix);
bool IsLMSPrefixDefined(const Recordset& fleetStruct, int16_t prefix);
bool IsLMSFleetDefined(plat::dao::Recordset& fleetStruct, int16_t prefix, int16_t fleet);
bool IsLMSFleetDefined(const Recordset& fleetStruct, int16_t prefix, int16_t fleet);
// The unit number exists in the fleet; kind "G" (translated, any case) a
// group number, any other kind an individual one.
bool ValidateLMSUnitNumber(plat::dao::Recordset& fleetStruct, int16_t prefix, int16_t fleet, int16_t unit,
                           const QString& kind);
bool ValidateLMSUnitNumber(const Recordset& fleetStruct, int16_t prefix, int16_t fleet, int16_t unit,
                           const QString& kind);
// A dialled number of three (unit), five (fleet and unit) or eight digits
// (dialled prefix, fleet and unit) that exists in the fleet structure.
bool ValidateLMSNumber(plat::dao::Recordset& fleetStruct, int32_t number, int16_t prefix, int16_t fleet,
                       const QString& kind);
bool ValidateLMSNumber(const Recordset& fleetStruct, int32_t number, int16_t prefix, int16_t fleet,
                       const QString& kind);
// The class boundaries of a fleet-structure row as the user enters them;
// the message (information box) only with showMessage.
bool ValidateLMSLarge(int16_t large, bool showMessage);
bool ValidateLMSMedium(int16_t large, int16_t medium, bool showMessage);
bool ValidateLMSSmall(int16_t large, int16_t medium, int16_t small, bool showMessage);

} // namespace ralun
