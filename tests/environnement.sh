#!/bin/sh
# Lance une commande de test dans un environnement fixé et neuf :
#   environnement.sh [--xvfb] [--sans-trousseau] [--fuseau ZONE] -- commande [arguments…]
# HOME et XDG_RUNTIME_DIR neufs, fuseau (Africa/Douala sauf --fuseau) et langue fixes, un vrai
# gnome-keyring déverrouillé avec un mot de passe jetable dans une session D-Bus à lui, Xvfb quand
# il faut dessiner.
set -eu

xvfb=0
trousseau=1
interieur=0
fuseau=Africa/Douala
while [ $# -gt 0 ]; do
    case "$1" in
        --xvfb) xvfb=1 ;;
        --sans-trousseau) trousseau=0 ;;
        --interieur) interieur=1 ;;
        --fuseau) shift; fuseau="$1" ;;
        --) shift; break ;;
        *) break ;;
    esac
    shift
done

if [ "$interieur" -eq 1 ]; then
    # Dans la session D-Bus : le trousseau, puis la commande.
    if [ "$trousseau" -eq 1 ]; then
        head -c 24 /dev/urandom | base64 | tr -d '\n' \
            | gnome-keyring-daemon --unlock --components=secrets >/dev/null
    fi
    if [ "$xvfb" -eq 1 ]; then
        exec xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" "$@"
    fi
    exec "$@"
fi

racine=$(mktemp -d "${TMPDIR:-/tmp}/vantrel-test.XXXXXX")
trap 'rm -rf "$racine"' EXIT INT TERM

export HOME="$racine/home"
export XDG_RUNTIME_DIR="$racine/run"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_STATE_HOME XDG_CURRENT_DESKTOP DISPLAY
export TZ="$fuseau"
export LANG=C.UTF-8
export LC_ALL=C.UTF-8
export QT_QPA_PLATFORM=offscreen
# Une tâche lancée sans être attendue rapporte son échec par qCritical : en test, c'est une faute.
export QT_FATAL_CRITICALS=1
[ "$xvfb" -eq 1 ] && export QT_QPA_PLATFORM=xcb

options="--interieur"
[ "$xvfb" -eq 1 ] && options="$options --xvfb"
status=0
if [ "$trousseau" -eq 1 ]; then
    dbus-run-session -- "$0" $options -- "$@" || status=$?
else
    # Aucun bus de session : ni service de secrets, ni démarrage automatique d'un trousseau.
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$racine/aucun-bus"
    "$0" $options --sans-trousseau -- "$@" || status=$?
fi
exit $status
