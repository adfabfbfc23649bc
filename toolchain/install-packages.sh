#!/usr/bin/env bash
# Installs what is missing of the named groups in packages.txt.
#
# usage: install-packages.sh GROUP...
set -euo pipefail

is_present() {
    if [[ $1 == /* ]]; then compgen -G "$1"; else command -v "$1"; fi >/dev/null
}

missing=()
while read -r package group sign; do
    if [[ " $* " == *" $group "* ]] && ! is_present "$sign"; then
        missing+=("$package")
    fi
done < <(grep '^[a-z]' "$(dirname "$0")/packages.txt")
((${#missing[@]} > 0)) || exit 0

if ! grep -qsx 'VERSION_CODENAME=bookworm' /etc/os-release; then
    echo "This is not Debian 12. Please install what it calls: ${missing[*]}" >&2
    exit 1
fi

echo "Installing ${missing[*]}"
apt_get=(env DEBIAN_FRONTEND=noninteractive apt-get -qq)
((EUID == 0)) || apt_get=(sudo "${apt_get[@]}")
"${apt_get[@]}" update
"${apt_get[@]}" install --no-install-recommends "${missing[@]}" >/dev/null
