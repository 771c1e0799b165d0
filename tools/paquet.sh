#!/bin/sh
# Le paquet Debian : tools/paquet.sh [DOSSIER_DE_CONSTRUCTION] (build par défaut, configuré en
# RelWithDebInfo s'il manque). Installe les outils qui manquent, construit l'application et le
# routeur simulé, fait le paquet avec CPack, puis le vérifie : fichiers, dépendances, entrée de
# bureau, métadonnées AppStream et lintian. N'installe jamais le paquet sur cette machine.
set -eu
racine=$(cd "$(dirname "$0")/.." && pwd)
construction=${1:-$racine/build}
case "$construction" in /*) ;; *) construction="$racine/$construction" ;; esac

echec() {
    echo "paquet.sh : $*" >&2
    exit 1
}

"$racine/tools/dependances.sh"
if [ ! -f "$construction/CMakeCache.txt" ]; then
    cmake -S "$racine" -B "$construction" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
# Seulement ce qui entre dans le paquet : l'installation ne demande pas de tout construire.
cmake --build "$construction" --target vantrel routeur-simule vantrel-paquet

rm -f "$construction"/paquet/vantrel_*.deb
(cd "$construction" && cpack -G DEB)
deb=$(ls "$construction"/paquet/vantrel_*.deb)

contenu=$(dpkg-deb --contents "$deb" | awk '{ print $6 }')
for fichier in \
    usr/bin/vantrel \
    usr/libexec/vantrel/routeur-simule \
    usr/share/applications/com.halvory.Vantrel.desktop \
    usr/share/icons/hicolor/scalable/apps/com.halvory.Vantrel.svg \
    usr/share/metainfo/com.halvory.Vantrel.metainfo.xml \
    usr/share/man/man1/vantrel.1.gz \
    usr/share/doc/vantrel/copyright \
    usr/share/doc/vantrel/changelog.gz; do
    printf '%s\n' "$contenu" | grep -qx "./$fichier" || echec "$fichier manque au paquet"
done

# Les noms seuls, sans versions ni alternatives.
dependances=$(dpkg-deb -f "$deb" Depends | tr ',|' '\n\n' | sed 's/^ *//; s/ .*//')
# Des bibliothèques de Qt (dpkg-shlibdeps), des modules QML (qmlimportscanner) et les ajouts à
# la main de packaging/CMakeLists.txt : chacune des trois sources doit avoir donné.
for paquet in \
    libqt6core6 libqt6gui6 libqt6network6 libqt6qml6 libqt6quick6 \
    qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-layouts \
    libqt6sql6-sqlite libsecret-1-0 fonts-material-design-icons-iconfont fonts-roboto-unhinted; do
    printf '%s\n' "$dependances" | grep -qx "$paquet" || echec "le paquet ne dépend pas de $paquet"
done

arbre=$(mktemp -d)
trap 'rm -rf "$arbre"' EXIT
dpkg-deb -x "$deb" "$arbre"
desktop-file-validate "$arbre/usr/share/applications/com.halvory.Vantrel.desktop"
appstreamcli validate --no-net "$arbre/usr/share/metainfo/com.halvory.Vantrel.metainfo.xml"
lintian --fail-on error "$deb"

echo "Paquet : $deb"
