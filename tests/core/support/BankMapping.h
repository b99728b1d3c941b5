#pragma once

#include "core/exchange/CsvImport.h"

// A mapping a user made for a European bank's file: semicolons, day-first dates, decimal
// commas and German column names; its action words are each test's own.
inline CsvMapping BankMapping() {
    CsvMapping bank;
    bank.name = "My bank";
    bank.separator = ';';
    bank.dateOrder = CsvMapping::DateOrder::kDayMonthYear;
    bank.decimalComma = true;
    bank.date = "Datum";
    bank.action = "Art";
    bank.symbol = "Kürzel";
    bank.shares = "Stück";
    bank.price = "Kurs";
    bank.amount = "Betrag";
    return bank;
}
