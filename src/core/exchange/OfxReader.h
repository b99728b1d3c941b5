#pragma once

#include <string>

#include "core/exchange/ImportRow.h"

// Reads the investment statements of an OFX file, as a broker's web site downloads it
// (OFX 1.x in SGML, OFX 2.x in XML; Quicken's .qfx is OFX with a few "INTU." elements),
// into import rows. LibOFX parses the file; it reads only from a file, hence the path.
//
// What is read, from every INVSTMTRS of the file:
// - BUYSTOCK, BUYMF and BUYOTHER buy, SELLSTOCK, SELLMF and SELLOTHER sell UNITS (a sale's
//   are negative; its shares are their size) at UNITPRICE. Commission is COMMISSION plus
//   FEES. LibOFX reads an omitted UNITPRICE as 0, so a price of 0 beside a TOTAL is taken
//   from the TOTAL: (TOTAL - commission) / UNITS for a purchase, (TOTAL + commission) /
//   UNITS for a sale.
// - TRANSFER moves shares in (a buy) or out (a sale) by its TFERACTION, or by the sign of
//   UNITS without one, at UNITPRICE or else at price 0.
// - INCOME of any INCOMETYPE (dividend, capital gains, interest, other) is a cash dividend
//   of its TOTAL; a TOTAL of 0, which is also what LibOFX makes of a missing one, is a
//   problem.
// - REINVEST buys UNITS at UNITPRICE; the dividend is the TOTAL's size.
// - SPLIT gives NUMERATOR new shares per DENOMINATOR old (NEWUNITS per OLDUNITS where the
//   ratio is missing), as the simplest fraction of up to 1000 old shares within 0.01% of
//   it, so that 1.5 for 1 is 3 for 2.
// - Every other investment transaction (debt, options, margin interest, return of
//   capital, expenses, journal entries, cash moved in or out) is a problem that says the
//   action "is not recorded". Transactions of bank and card statements in the same file
//   are passed over. An element LibOFX does not know it drops unseen.
//
// Symbols: the transaction's SECID is looked up in the file's security list (SECLIST),
// which may stand before or after the statements; the symbol is its TICKER, or its
// SECNAME where it has none, and the company is its SECNAME. A security the list lacks
// is a problem of the transaction.
//
// Dates: DTTRADE, or DTSETTLE without one, at local midnight of the local calendar date.
// LibOFX puts a date written without a time, or at midnight, at 10:59 UTC, which is the
// same calendar day everywhere from UTC-10:59 to UTC+13:00, so such a date keeps its day;
// a time with a zone ("20240105160000[-5:EST]") is that moment, and a time without one is
// UTC, as OFX defines it.
//
// Lines: LibOFX tells no line numbers, so a row's `line` is the transaction's place among
// the file's investment transactions, counted from 1, and a problem names the transaction
// by its FITID ("transaction "T-1008": ...") or, without one, by that place.
//
// A file that does not exist, cannot be read or is larger than 64 MiB, that is no OFX
// file, or that holds no investment statement is refused as a whole in `error`, which
// names the file. LibOFX's messages on stderr are off during the call; its switches and
// the environment variables it sets for its SGML parser are the process's own, so calls
// from several threads take their turns.
ImportRows ReadOfx(const std::string& path);
