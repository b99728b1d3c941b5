# The command line as a person types it: options before or after the command, --name=value,
# "--", each command's --help, usage errors with the pointer to --help, and --version.
# One row per case: the arguments, the exit status, a pattern stdout must hold and one
# stderr must hold (grep -E; "-" for output that must be empty).
source "$(dirname "$0")/lib.sh" "$1"
cd "$work" || exit 1
export VELMORA_CONFIG=$work/velmora.ini
"$cli" demo demo.kx7 || { echo "could not write the demo portfolio"; exit 1; }
cp demo.kx7 -- --odd.kx7

try="Try 'velmora-cli --help' for more information."
rows=(
    "--version|0|^velmora-cli \(Velmora\) 5\.1\.0\.0$|-"
    "--version|0|GNU GPL version 3 or later|-"
    "--help|0|^Usage: velmora-cli \[OPTION\]\.\.\. COMMAND|-"
    "-h|0|^Commands:$|-"
    "|2|-|^Usage: velmora-cli"
    "bogus|2|-|unknown command 'bogus'"
    "--now|2|-|--now needs a value"
    "tax --help|0|^Usage: velmora-cli tax FILE|-"
    "--help tax|0|^Usage: velmora-cli tax FILE|-"
    "sell --help|0|^Usage: velmora-cli sell FILE SYMBOL SHARES PRICE|-"
    "import -h|0|^Usage: velmora-cli import FILE IN|-"
    "tax demo.kx7 2016 --date-order dmy|0|^--|-"
    "--date-order dmy tax demo.kx7 2016|0|^--|-"
    "tax demo.kx7 2016 --date-order=dmy|0|^--|-"
    "tax demo.kx7 2016 --date-order=ymd|2|-|--date-order must be mdy or dmy"
    "value demo.kx7 --now=2024-06-03 15:30:00|2|-|^velmora-cli: "
    "export demo.kx7 gains --year=2016|0|^Description,Date Acquired|-"
    "--year 2016 export demo.kx7 gains|0|^Description,Date Acquired|-"
    "export demo.kx7 gains --bogus|2|-|^Usage: velmora-cli export"
    "export demo.kx7 gains --date-order dmy|2|-|export does not take --date-order"
    "dump -- --odd.kx7|0|\"owner\"|-"
    "dump --odd.kx7|2|-|^Usage: velmora-cli dump FILE"
    "overview -- --odd.kx7|0|ACME|-"
    "update demo.kx7 --ungroup maybe|2|-|^Usage: velmora-cli update"
    "update missing.kx7 --ungroup on|1|-|missing\.kx7"
    "sources --source|2|-|^Usage: velmora-cli sources"
)
for row in "${rows[@]}"; do
    IFS='|' read -r arguments expected out err <<< "$row"
    # Only the --now row has a value with a space; every other row splits at blanks.
    if [[ $arguments == *"--now="* ]]; then
        set -- value demo.kx7 "--now=2024-06-03 15:30"
    else
        read -r -a words <<< "$arguments"
        set -- "${words[@]}"
    fi
    "$cli" "$@" > out 2> err
    got=$?
    [ "$got" -eq "$expected" ] || fail "'$arguments': status $got, not $expected ($(head -n 2 err))"
    for stream in out err; do
        pattern=${!stream}
        if [ "$pattern" = "-" ]; then
            [ -s "$stream" ] && fail "'$arguments': $stream not empty: $(head -n 2 "$stream")"
        else
            grep -qE -- "$pattern" "$stream" || fail "'$arguments': no '$pattern' in $stream: $(head -n 3 "$stream")"
        fi
    done
    if [ "$expected" -eq 2 ] && [ -n "$arguments" ] && [ "$(tail -n 1 err)" != "$try" ]; then
        fail "'$arguments': the usage error does not end with the pointer to --help"
    fi
done

# Every line of the help is at most 80 columns.
"$cli" --help | awk 'length($0) > 80 { bad = 1 } END { exit bad }' || fail "--help is wider than 80"
for command in sell import export tax returns; do
    "$cli" "$command" --help | awk 'length($0) > 80 { bad = 1 } END { exit bad }' ||
        fail "$command --help is wider than 80"
done

finish "command line: all passed"
