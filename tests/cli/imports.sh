# Imports from the shell: a broker's CSV through its mapping into a new file, the preview
# of a file whose records the portfolio already has, and the arguments refused.
source "$(dirname "$0")/lib.sh" "$1"
fixtures=$(cd "$(dirname "$0")/../core/exchange/fixtures" && pwd)
cd "$work" || exit 1
export VELMORA_CONFIG=$work/velmora.ini

status 0 demo demo.kx7
cp demo.kx7 demo.orig
cat > broker.csv <<'CSV'
"Transactions for account XXXX-1234"
"Date","Action","Symbol","Description","Quantity","Price","Fees & Comm","Amount"
"03/01/2024","Buy","NEWC","NEW CO","25","$40.00","$1.00","-$1,001.00"
"03/02/2024","Journal","NEWC","","","","","$5.00"
CSV
"$cli" import demo.kx7 broker.csv --mapping 'Schwab transactions' --output new.kx7 > out 2> err \
    || fail "import: $(cat err)"
grep -q '^1 to record, 1 skipped; bought 1000.00' out || fail "preview: $(cat out)"
grep -q 'line 4: the action "Journal" is unknown' err || fail "skipped row: $(cat err)"
"$cli" dump new.kx7 | grep -q '"NEWC"' || fail "the new lot is not in the written file"
cmp -s demo.kx7 demo.orig || fail "--output changed the portfolio it read"

"$cli" export demo.kx7 transactions --output mine.csv
"$cli" import demo.kx7 mine.csv --mapping Velmora --matching file --in-place > out 2> err
[ $? -eq 1 ] || fail "a file of records already there was imported"
grep -q '^0 to record, 20 skipped' out || fail "duplicates preview: $(cat out)"
grep -q 'already has this split' err || fail "the split is not named a duplicate: $(cat err)"
cmp -s demo.kx7 demo.orig || fail "nothing to record, yet the file was written"

# A mapping the user saved beside the settings file is chosen by its name.
cat > "$work/import-mappings.json" <<'JSON'
{ "mappings": [ { "name": "My bank", "separator": ";", "dateOrder": "day-month-year",
  "decimalComma": true,
  "columns": { "date": "Datum", "action": "Art", "symbol": "Symbol", "shares": "Stück",
               "price": "Kurs" },
  "actions": [ ["kauf", "Buy"] ] } ] }
JSON
printf 'Datum;Art;Symbol;Stück;Kurs\n04.03.2024;Kauf;BANK;3;12,50\n' > bank.csv
"$cli" import demo.kx7 bank.csv --mapping 'My bank' --dry-run > out 2> err \
    || fail "saved mapping: $(cat err)"
grep -q '^1 to record, 0 skipped; bought 37.50' out || fail "saved mapping preview: $(cat out)"

# An OFX statement needs no mapping.
"$cli" import demo.kx7 "$fixtures/statement.ofx" --dry-run > out 2> err \
    || fail "ofx: $(cat err)"
grep -q ' to record, ' out || fail "ofx preview: $(cat out)"
printf 'not a statement' > fake.ofx
status 1 import demo.kx7 fake.ofx --dry-run
grep -q 'fake.ofx" is no OFX file' err || fail "a wrong OFX file is not named: $(cat err)"

status 2 import demo.kx7 broker.csv --in-place
status 2 import demo.kx7 broker.csv --mapping Nobody --in-place
status 2 import demo.kx7 broker.csv --mapping Velmora --matching best --in-place
status 2 import demo.kx7 broker.csv --mapping Velmora
status 1 import demo.kx7 missing.csv --mapping Velmora --in-place
printf 'a,b\n1,2\n' > other.csv
status 1 import demo.kx7 other.csv --mapping Velmora --in-place
grep -q 'no line names the column "Date"' err || fail "wrong file not named: $(cat err)"

finish "imports: all passed"
