#!/usr/bin/env bash
# The returns command on the demo portfolio with a few closes beside it: the figures of a
# span worked by hand, "n/a" where there is no figure, CSV, and the arguments refused. The
# computations themselves are checked in the core tests.
source "$(dirname "$0")/lib.sh" "$1"
cd "$work" || exit 1
export VELMORA_CONFIG=$work/velmora.ini

status 0 demo demo.kx7
# Closes at the end of 2023 and of June 2024; no record of the demo falls between them.
printf '%s\n' 'Symbol,Date,Close' \
    'ACME,2023-12-29,30' 'ACME,2024-06-28,30' \
    'BLUE,2023-12-29,40' 'BLUE,2024-06-28,44' \
    'CRNR,2023-12-29,20' 'CRNR,2024-06-28,22' \
    'DLTA,2023-12-29,35' 'DLTA,2024-06-28,35' > demo.kx7.prices
half=(--from 2024-01-01 --to 2024-06-30)

# row CSV SYMBOL: the CSV row of one symbol.
row() {
    grep "^$2," "$1"
}

"$cli" returns demo.kx7 "${half[@]}" --by-symbol --csv > half.csv 2> err || fail "csv: $(cat err)"
head -n 1 half.csv | grep -q '^Symbol,From,To,Money-weighted % a year,Time-weighted %,Time-weighted % a year'$'\r''$' ||
    fail "csv header: $(head -n 1 half.csv)"
[ "$(grep -c $'\r$' half.csv)" -eq "$(wc -l < half.csv)" ] || fail "csv rows do not all end in CR LF"
# BLUE went from 40 to 44 with no money moving: 10 % in all, the same rate a year over the
# 182 days as (1.1)^(365/182) - 1.
row half.csv BLUE | grep -q '^BLUE,2024-01-01,2024-06-30,21\.0[0-9]*,10\.0000,21\.0[0-9]*'$'\r''$' ||
    fail "BLUE row: $(row half.csv BLUE)"
row half.csv DLTA | grep -q ',0\.0000,0\.0000,0\.0000'$'\r''$' || fail "DLTA row: $(row half.csv DLTA)"
for symbol in Total ACME ACME-O BLUE CRNR DLTA; do
    row half.csv "$symbol" > /dev/null || fail "no $symbol row"
done
[ -s err ] && fail "stderr with a history: $(cat err)"

"$cli" returns demo.kx7 "${half[@]}" --by-symbol > half.txt || fail "text"
grep -q '^From 2024-01-01 to 2024-06-30 (182 days)$' half.txt || fail "text period: $(head -n 1 half.txt)"
grep -Eq '^BLUE +21\.[0-9]{2}% +10\.00% +21\.[0-9]{2}%$' half.txt || fail "BLUE line: $(grep BLUE half.txt)"
grep -q $'\r' half.txt && fail "CR in the text output"
"$cli" returns demo.kx7 "${half[@]}" > total.txt || fail "total only"
[ "$(grep -c '%' total.txt)" -eq 1 ] || fail "without --by-symbol only the total: $(cat total.txt)"

# Options only ever brought money: no money-weighted rate. A span before every record has
# no figure at all.
"$cli" returns demo.kx7 --to 2024-06-30 --by-symbol --csv > all.csv || fail "all"
row all.csv ACME-O | grep -q '^ACME-O,2014-06-20,2024-06-30,n/a,' || fail "ACME-O row: $(row all.csv ACME-O)"
"$cli" returns demo.kx7 --from 2010-01-01 --to 2010-12-31 > none.txt || fail "empty span"
grep -Eq '^Total +n/a +n/a +n/a$' none.txt || fail "empty span: $(cat none.txt)"

# Without closes the holdings are valued at their trade prices, and the command says so.
rm demo.kx7.prices
status 0 returns demo.kx7 --to 2024-06-30
grep -q 'holds no prices' "$work/err" || fail "no note without a history: $(cat "$work/err")"

status 2 returns
status 2 returns demo.kx7 other.kx7
status 2 returns demo.kx7 --weekly
status 2 returns demo.kx7 --from
status 2 returns demo.kx7 --from 2024-02-30
status 2 returns demo.kx7 --to 30/06/2024
status 2 returns demo.kx7 --from 2024-06-30 --to 2024-01-01
status 1 returns missing.kx7

finish "returns: all passed"
