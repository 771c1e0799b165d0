#!/bin/sh
# Installe ce qui manque pour construire, lancer et tester Vantrel sur Debian 12.
# Idempotent : ne touche à rien quand tout est déjà là.
set -eu

PAQUETS="
cmake
ninja-build
ccache
g++
pkg-config
qt6-base-dev
qt6-declarative-dev
qml6-module-qtqml
qml6-module-qtqml-models
qml6-module-qtqml-workerscript
qml6-module-qtquick
qml6-module-qtquick-controls
qml6-module-qtquick-templates
qml6-module-qtquick-layouts
qml6-module-qtquick-window
qml6-module-qttest
qcoro-qt6-dev
qtkeychain-qt6-dev
libsecret-1-0
nlohmann-json3-dev
libhpdf-dev
libqrencode-dev
qt6-pdf-dev
libqt6sql6-sqlite
poppler-utils
zbar-tools
libssl-dev
libsodium-dev
fonts-material-design-icons-iconfont
fonts-roboto-unhinted
gnome-keyring
dbus
xvfb
xauth
tzdata
dpkg-dev
file
lintian
appstream
desktop-file-utils
"

manquants=""
for p in $PAQUETS; do
    if ! dpkg -s "$p" 2>/dev/null | grep -q '^Status: install ok installed'; then
        manquants="$manquants $p"
    fi
done

[ -z "$manquants" ] && exit 0

echo "Installation des paquets manquants :$manquants"
if [ "$(id -u)" -eq 0 ]; then
    SUDO=""
else
    SUDO="sudo"
fi
$SUDO apt-get update -q
# shellcheck disable=SC2086
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends $manquants
