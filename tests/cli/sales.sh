# Sales from the shell: what each method takes from three lots on both sides of the
# one-year line, a sale recorded and saved, and the sales refused with the file untouched.
source "$(dirname "$0")/lib.sh" "$1"
cd "$work" || exit 1
export VELMORA_CONFIG=$work/velmora.ini

status 0 demo demo.kx7
# XYZ: 100 at 10 (long term on 2026-01-05), 50 at 12 and 30 at 10.50 (short term).
printf '%s\r\n' 'Date,Action,Symbol,Company,Shares,Price,Amount,Commission,Type,Vesting,Grant ID,Lot,Sale,Ratio,Comment' \
    '2020-03-02,Buy,XYZ,Xyz Corp,100,10,,0,,,,,,,' \
    '2025-06-16,Buy,XYZ,Xyz Corp,50,12,,0,,,,,,,' \
    '2025-09-01,Buy,XYZ,Xyz Corp,30,10.5,,0,,,,,,,' > lots.csv
"$cli" import demo.kx7 lots.csv --mapping Velmora --output xyz.kx7 > /dev/null 2> err ||
    fail "the lots: $(cat err)"
cp xyz.kx7 xyz.orig

# expect METHOD LINE...: the dry run of selling 60 at 11 on 2026-01-05 prints these lines.
expect() {
    local method=$1
    shift
    "$cli" sell xyz.kx7 XYZ 60 11 --method "$method" --date 2026-01-05 --dry-run > out 2> err ||
        fail "$method: $(cat err)"
    local line
    for line in "$@"; do
        grep -qxF -- "$line" out || fail "$method: no line '$line' in: $(cat out)"
    done
}
expect fifo '  60 bought 2020-03-02 at 10: proceeds 660.00, cost 600.00, gain 60.00, long term' \
    'Proceeds 660.00, cost 600.00, short-term gain 0.00, long-term gain 60.00'
expect lifo '  30 bought 2025-09-01 at 10.5: proceeds 330.00, cost 315.00, gain 15.00, short term' \
    '  30 bought 2025-06-16 at 12: proceeds 330.00, cost 360.00, gain -30.00, short term'
# 60 taken in proportion to the 100, 50 and 30 held: 33.3333, 16.6667 and 10.
expect average '  33.3333 bought 2020-03-02 at 10: proceeds 366.67, cost 333.33, gain 33.33, long term'
expect hifo '  50 bought 2025-06-16 at 12: proceeds 550.00, cost 600.00, gain -50.00, short term' \
    '  10 bought 2025-09-01 at 10.5: proceeds 110.00, cost 105.00, gain 5.00, short term'
# The loss first, then the long-term gain before the short-term one.
expect least-tax '  10 bought 2020-03-02 at 10: proceeds 110.00, cost 100.00, gain 10.00, long term' \
    'Proceeds 660.00, cost 700.00, short-term gain -50.00, long-term gain 10.00'
cmp -s xyz.kx7 xyz.orig || fail "a dry run wrote the file"

# Recorded: the lot at 12 is sold out, and a second sale finds only the others.
"$cli" sell xyz.kx7 XYZ 60 11 --method hifo --date 2026-01-05 --commission 5 > out 2> err ||
    fail "sale: $(cat err)"
grep -qxF 'Proceeds 655.00, cost 705.00, short-term gain -50.00, long-term gain 0.00' out ||
    fail "sale with a commission: $(cat out)"
"$cli" sell xyz.kx7 XYZ 120 11 --method hifo --date 2026-01-06 --dry-run > out 2> err ||
    fail "after the sale: $(cat err)"
grep -qF '20 bought 2025-09-01' out && grep -qF '100 bought 2020-03-02' out ||
    fail "the recorded sale did not take its lots: $(cat out)"
cp xyz.kx7 xyz.sold

# A loss with 8 of its 10 shares bought again within 30 days: 8.00 of it is disallowed, once,
# and both replacement lots are named.
printf '%s\r\n' 'Date,Action,Symbol,Company,Shares,Price,Amount,Commission,Type,Vesting,Grant ID,Lot,Sale,Ratio,Comment' \
    '2025-09-25,Buy,XYZ,Xyz Corp,5,9,,0,,,,,,,' \
    '2025-10-01,Buy,XYZ,Xyz Corp,3,9,,0,,,,,,,' > again.csv
"$cli" import xyz.orig again.csv --mapping Velmora --output wash.kx7 > /dev/null 2> err ||
    fail "the lots bought again: $(cat err)"
"$cli" sell wash.kx7 XYZ 10 11 --method hifo --date 2025-10-05 --dry-run > out 2> err ||
    fail "wash sale: $(cat err)"
for line in '    wash sale: 8.00 of the loss disallowed, replaced by 5 bought 2025-09-25; 3 bought 2025-10-01' \
    'Proceeds 110.00, cost 120.00, short-term gain -10.00, long-term gain 0.00, loss disallowed 8.00'; do
    grep -qxF -- "$line" out || fail "wash sale: no line '$line' in: $(cat out)"
done

# Refused: nothing is written.
for refused in "XYZ 121 11" "XYZ 10 -5" "XYZ 0 11" "NONE 1 11"; do
    # shellcheck disable=SC2086
    status 1 sell xyz.kx7 $refused --method average
done
status 1 sell xyz.kx7 XYZ 10 11 --method lifo --date 2025-08-01
grep -q 'dated before the purchase' "$work/err" || fail "before the lots: $(cat "$work/err")"
cmp -s xyz.kx7 xyz.sold || fail "a refused sale wrote the file"

status 2 sell xyz.kx7 XYZ 10 11 --method best
status 2 sell xyz.kx7 XYZ ten 11
status 2 sell xyz.kx7 XYZ 10 11 --date 2026-02-30
status 2 sell xyz.kx7 XYZ 10 11 --commission -1
status 2 sell xyz.kx7 XYZ 10
status 1 sell missing.kx7 XYZ 10 11

finish "sales: all passed"
