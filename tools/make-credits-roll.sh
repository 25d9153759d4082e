#!/bin/sh
# Writes game/ui/credits/CreditsSupporters.inc: the Debian packages the game is built on, below the libraries the roll
# names itself, three to a row. It takes the installed closure of the packages tools/setup.sh installs (runtime
# libraries first, then the rest of the build's), so run it on a machine set up with tools/setup.sh.
set -eu
cd "$(dirname "$0")/.."
out=game/ui/credits/CreditsSupporters.inc
rows=113
pkgs=$(grep -oE '\b(lib[a-z0-9.+-]+|[a-z0-9.+-]+-dev|fonts-[a-z-]+|ffmpeg|vorbis-tools|cmake|ninja-build)\b' tools/setup.sh | sort -u)
installed() { while read -r p; do dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q 'install ok installed' && echo "$p"; done; }
runtime=$(ldd build/ulorra | awk '{print $3}' | grep / | xargs -n1 readlink -f | xargs dpkg -S 2>/dev/null | cut -d: -f1 | sort -u)
closure=$(apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts --no-breaks --no-replaces \
    --no-enhances $pkgs 2>/dev/null | grep -v '^ \|<' | sort -u | installed)
{
    echo "// Made by tools/make-credits-roll.sh: the Debian packages beneath the libraries the roll names."
    printf '%s\n%s\n' "$runtime" "$closure" | awk 'NF && !seen[$0]++' | head -n $((rows * 3)) |
        awk '{printf "\"%s\",%s", $0, (NR % 3 == 0) ? "\n" : " "} END {if (NR % 3) printf "\n"}'
} > "$out"
echo "wrote $out ($(grep -c '"' "$out") rows)"
