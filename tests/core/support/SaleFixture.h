#pragma once

#include <cstdint>

#include "core/model/Kx7Doc.h"
#include "support/TestClock.h"

// The day every sale of the fixture is made and the clock stands at: the one-year line
// runs between lots bought up to 14 June 2023 (long term) and from 15 June 2023 (short).
inline std::int64_t SaleDay() {
    return At(2024, 6, 15);
}

// XYZ lots at different prices on both sides of the one-year line, two partly vested
// grants and another symbol in between. At the sale day, with options listed apart:
//
//   index  lot                                 XYZ may sell   XYZ-O may sell  term
//   0      L0  100 @ 10  bought 2020-03-02     100                            long
//   1      L1   50 @ 40  bought 2023-06-15      50                            short
//   2      ABC  10 @ 3   bought 2021-01-04
//   3      L2   80 @ 25  bought 2022-01-10      80                            long
//   4      G0  200 @ 5   granted 2022-06-15,                  100             long
//              "4YA": 731 days, half vested
//   5      L3   60 @ 35  bought 2024-02-01      60                            short
//   6      L4   40 @ 25  bought 2021-05-05      40                            long
//   7      G1  120 @ 28  granted 2023-09-01,                   90             short
//              "12MM": 9 months, 9/12 vested
//
// XYZ may sell 330, XYZ-O 190 of the 320 options held.
inline void AddSaleFixture(CKx7Doc& doc) {
    const auto buy = [&doc](const char* symbol, float shares, float price, std::int64_t date) {
        doc.Purchase({.symbol = symbol,
                      .companyName = "Xyz Corp",
                      .shares = shares,
                      .price = price,
                      .date = date,
                      .commission = 0,
                      .purchaseType = "Direct Purchase",
                      .comment = ""});
    };
    const auto grant = [&doc](float shares, float strike, std::int64_t date, int schedule) {
        doc.ReceiveGrant({.symbol = "XYZ",
                          .companyName = "Xyz Corp",
                          .shares = shares,
                          .strikePrice = strike,
                          .date = date,
                          .optionType = "ISO",
                          .vestingSchedule = schedule,
                          .grantId = "",
                          .comment = ""});
    };
    buy("XYZ", 100, 10, At(2020, 3, 2));
    buy("XYZ", 50, 40, At(2023, 6, 15));
    buy("ABC", 10, 3, At(2021, 1, 4));
    buy("XYZ", 80, 25, At(2022, 1, 10));
    grant(200, 5, At(2022, 6, 15), 3);
    buy("XYZ", 60, 35, At(2024, 2, 1));
    buy("XYZ", 40, 25, At(2021, 5, 5));
    grant(120, 28, At(2023, 9, 1), 8);
    // As the view does before the sale form opens: grants offer what has vested by today.
    doc.BringHeldSharesUpToDate();
}
