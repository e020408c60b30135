#!/usr/bin/env bash
# Runs two builds of menuzindle-cli on the same inputs and compares, byte for byte, what each printed,
# its exit code and every file it left in its application folder (the work database as the rows of
# its tables). For checking that a change of the code changes no output.
#
#   compare-cli.sh BEFORE_CLI AFTER_CLI INPUTS WORK [FORMS]
#
# INPUTS is a folder made by random_inputs.py; FORMS, when given, a folder of real .frm files. WORK is
# emptied first. Prints the number of runs and the differences; exits 1 when there is any.
set -euo pipefail

before=$(realpath "$1")
after=$(realpath "$2")
inputs=$(realpath "$3")
work=$4
forms=${5:-}
rm -rf "$work"
mkdir -p "$work"
work=$(realpath "$work")

# The identifier of an existing map file is kept by a save, so an import into one is repeatable.
kept_map() {
    printf '"Map file Unique ID","0999999999","",""\r\n"GS","","",""\r\n"TPM_RIGHTALIGN = &H8&","","",""\r\n"TPM_LEFTBUTTON = &H0","","",""\r\n"DEFAULT MENU COLORS","","",""\r\n' >"$1"
}

# run SIDE NAME [SETUP-FILES...] -- ARGS...: one command in a fresh application folder of its own.
run() {
    local side=$1 name=$2
    shift 2
    local cli=$before
    [[ $side == after ]] && cli=$after
    local app=$work/$side/$name
    mkdir -p "$app"
    while [[ $1 != -- ]]; do
        cp "$1" "$app/"
        shift
    done
    shift
    local args=()
    for arg in "$@"; do args+=("${arg//@APP@/$app}"); done
    set +e
    (cd "$app" && "$cli" --app-folder "$app" "${args[@]}" >"$app.out" 2>"$app.err")
    echo $? >"$app.code"
    set -e
    if [[ -f $app/my.mdb ]]; then
        sqlite3 "$app/my.mdb" 'select * from SaveConstruct; select * from MenuColors;' >"$app.mdb-rows"
        rm -f "$app/my.mdb"
    fi
    # The help and address files are the same seed files on both sides.
    rm -f "$app/Zindle.hlp" "$app/InetAdress.txt" "$app/ThanksAndLinks.txt"
    runs=$((runs + 1))
}

both() {
    run before "$@"
    run after "$@"
    runs=$((runs - 1))
}

# A form holding the earlier generated code of a map, with hand-written lines under some branches.
replacement_form() {
    local main=$1 form=$2
    {
        printf 'VERSION 5.00\r\nBegin VB.Form Form1\r\nEnd\r\nAttribute VB_Name = "Form1"\r\nPrivate Sub Command1_Click()\r\n'
        awk 'BEGIN { ORS = "" } { print $0 "\n"; if ($0 ~ /^Case [0-9]/ && NR % 3 == 0) print "    MsgBox \"hand " NR "\"\r\n" }' "$main"
        printf 'End Sub\r\n'
    } >"$form"
}

runs=0
placements=(EraseAndReplace Insert Add)
for map in "$inputs"/case*[0-9].map; do
    case=$(basename "$map" .map)
    both "$case-records" -- records "$map" --map-path 'C:\Menus\menu.map'
    both "$case-check" -- check "$map"
    both "$case-generate" -- generate "$map" --map-path 'C:\Menus\menu.map'
    placement=${placements[$((10#${case#case} % 3))]}
    both "$case-systwister" -- systwister "$map" --placement "$placement"
    main=$work/before/$case-generate/MenuMainCode.txt
    if [[ -f $main ]]; then
        replacement_form "$main" "$work/$case.frm"
        both "$case-replace-same" -- replace "$map" "$work/$case.frm"
        both "$case-replace-changed" -- replace "$inputs/$case.changed.map" "$work/$case.frm" --map-path 'D:\forms\x.frm'
    fi
    frm=$inputs/$case.frm
    if [[ -f $frm ]]; then
        both "$case-scan" -- scan "$frm"
        kept_map "$work/kept.map"
        both "$case-import-all" "$work/kept.map" -- import "$frm" --all --save @APP@/kept.map \
            --list7-out @APP@/heads.txt --generate
        both "$case-import-menu" "$work/kept.map" -- import "$frm" --menu mnu0 --save @APP@/kept.map
        carried=$work/before/$case-import-all/MenuVBMenuSuckedCode.txt
        if [[ -f $carried ]]; then
            both "$case-carried" "$carried" -- generate "$map" --mode VBMenuSuckedCode --list7 "$inputs/$case.list7"
        fi
    fi
done
both declares-private -- declares Private
both declares-public -- declares Public

if [[ -n $forms ]]; then
    for frm in "$forms"/*.frm; do
        name=real-$(basename "$frm" .frm)
        both "$name-scan" -- scan "$frm"
        kept_map "$work/kept.map"
        both "$name-import" "$work/kept.map" -- import "$frm" --all --save @APP@/kept.map --list7-out @APP@/heads.txt \
            --generate
        first=$(cut -f1 "$work/before/$name-scan.out" | head -1)
        if [[ -n $first ]]; then
            both "$name-import-menu" "$work/kept.map" -- import "$frm" --menu "$first" --save @APP@/kept.map --generate
        fi
        imported=$work/before/$name-import/kept.map
        if [[ -f $imported ]]; then
            cp "$imported" "$work/$name.map"
            for placement in "${placements[@]}"; do
                both "$name-systwister-$placement" -- systwister "$work/$name.map" --placement "$placement"
            done
            both "$name-generate" -- generate "$work/$name.map"
            both "$name-replace-none" -- replace "$work/$name.map" "$frm"
            if [[ -f $work/before/$name-generate/MenuMainCode.txt ]]; then
                replacement_form "$work/before/$name-generate/MenuMainCode.txt" "$work/$name-with-code.frm"
                cat "$frm" "$work/$name-with-code.frm" >"$work/$name-replace.frm"
                both "$name-replace" -- replace "$work/$name.map" "$work/$name-replace.frm"
            fi
        fi
    done
fi

echo "$runs runs compared"
# The runs name their own folders in what they print; each side's folder is put in its place.
for side in before after; do
    find "$work/$side" -type f -print0 | LC_ALL=C xargs -0 sed -i "s#$work/$side#WORK#g"
done
diff -r "$work/before" "$work/after" >"$work/differences.txt" || true
# One difference is meant: a replacement whose generation is refused writes nothing now, where the
# earlier program left the code it had found in MenuAPIMenuSuckedCode.txt.
refused=0
: >"$work/unexpected.txt"
while IFS= read -r line; do
    if [[ $line =~ ^Only\ in\ $work/before/([^:]*):\ MenuAPIMenuSuckedCode\.txt$ ]]; then
        run=${BASH_REMATCH[1]}
        if [[ $(cat "$work/after/$run.code") == 1 ]] && grep -q "cannot be generated" "$work/after/$run.err"; then
            refused=$((refused + 1))
            continue
        fi
    fi
    echo "$line" >>"$work/unexpected.txt"
done <"$work/differences.txt"
echo "$refused refused replacements no longer leave MenuAPIMenuSuckedCode.txt behind"
if [[ -s $work/unexpected.txt ]]; then
    echo "differences (first lines of $work/unexpected.txt):"
    head -40 "$work/unexpected.txt"
    exit 1
fi
echo "no other differences"
