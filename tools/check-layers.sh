#!/usr/bin/env bash
# Fails when an include points the wrong way between the layers:
#   platform/    includes nothing of the app (shell/, booking/, admin/, enrolment/, samples/, app/);
#   shell/core/  includes no screen (shell/ outside core/, booking/, admin/, enrolment/, samples/);
#   service/     includes nothing of the client (platform/, shell/, the screen folders, sim/, app/).
# Usage: tools/check-layers.sh [SOURCE_ROOT]   (the checkout by default)
set -uo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
screens='booking|admin|enrolment|samples'
found=0

# check FOLDER PATTERN WHY: every #include in FOLDER whose path matches PATTERN is a fault.
check() {
    local folder=$1 pattern=$2 why=$3
    [[ -d $root/$folder ]] || return 0
    local hits
    hits=$(grep -rnE --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.in' \
        "^[[:space:]]*#[[:space:]]*include[[:space:]]*[\"<]($pattern)" "$root/$folder")
    if [[ -n $hits ]]; then
        echo "$why:"
        sed "s|^$root/||" <<<"$hits"
        found=1
    fi
}

check platform "(shell|$screens|app)/" "platform/ includes the app"
check shell/core "shell/[^/\"<>]+[\">]|($screens)/" "shell/core/ includes a screen"
check service "(platform|shell|$screens|sim|app)/" "service/ includes the client"

if ((found)); then
    echo "layer check failed: the includes above point the wrong way"
    exit 1
fi
echo "layer check: every include points the right way"
