#!/usr/bin/env bash
# Checks that every include of the sources keeps to the layers, lowest first:
#   core <- codegen, formimport (siblings) <- workflows;  editor on core and codegen;
#   shell on workflows and editor (and below);  app on shell only;  cli on workflows (and below);
#   retrofile on core.
# A layer includes its own headers and those of the layers it sits on, each by its folder
# ("core/MapFile.h"), never by a relative path; the pure layers include no Qt header. The build gives
# each library only the include folders of its layers, so most breaks fail to compile too; this check
# also covers the program folders, the headers no source includes, and the paths that escape a folder.
#   check-layering.sh [SOURCE_DIR]       exits 1 and names each include at fault
set -euo pipefail
source_dir=${1:-$(dirname "$0")/..}
cd "$source_dir"

declare -A allowed=(
    [core]="core"
    [codegen]="codegen core"
    [formimport]="formimport core"
    [workflows]="workflows codegen formimport core"
    [editor]="editor codegen core"
    [shell]="shell workflows editor codegen formimport core"
    [app]="shell"
    [cli]="cli workflows codegen formimport core"
    [retrofile]="retrofile core"
)
pure="core codegen formimport workflows"
layers="core codegen formimport workflows editor shell app cli retrofile tests bench fuzz"

faults=0
fault() {
    echo "$1"
    faults=$((faults + 1))
}

for layer in "${!allowed[@]}"; do
    [[ -d $layer ]] || continue
    while IFS= read -r -d '' file; do
        number=0
        while IFS= read -r line; do
            number=$((number + 1))
            [[ $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*([\"\<])([^\"\>]+)[\"\>] ]] || continue
            kind=${BASH_REMATCH[1]}
            path=${BASH_REMATCH[2]}
            if [[ $kind == '<' ]]; then
                if [[ " $pure " == *" $layer "* && $path =~ ^Q ]]; then
                    fault "$file:$number: $layer is pure C++ and includes the Qt header <$path>"
                fi
                continue
            fi
            if [[ $path == *..* || $path == /* ]]; then
                fault "$file:$number: \"$path\" is a relative or absolute path; include a header by its folder"
                continue
            fi
            folder=${path%%/*}
            if [[ $folder == "$path" ]]; then
                # A header of the same folder, named without it.
                [[ -f $(dirname "$file")/$path ]] ||
                    fault "$file:$number: \"$path\" names no folder"
                continue
            fi
            if [[ " $layers " != *" $folder "* ]]; then
                continue
            fi
            if [[ " ${allowed[$layer]} " != *" $folder "* ]]; then
                fault "$file:$number: $layer may not include $folder/ (\"$path\"); it sits on: ${allowed[$layer]}"
            fi
        done <"$file"
    done < <(find "$layer" -type f \( -name '*.cpp' -o -name '*.h' \) -print0)
done

if ((faults > 0)); then
    echo "$faults includes break the layers"
    exit 1
fi
echo "every include keeps to the layers"
