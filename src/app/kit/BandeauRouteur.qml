import QtQuick
import QtQuick.Layouts
import Vantrel

// La ligne d'état d'un routeur : un point (vert quand la carte est connue) et ce qui est connu.
RowLayout {
    id: bandeau

    property string carte
    property string version
    property string uptime
    property string cpu
    property string dateHeure

    readonly property string texte: {
        const parties = [dateHeure, carte, version !== "" ? "v" + version : "", uptime,
                         cpu !== "" ? "CPU " + cpu + "%" : ""].filter(p => p !== "")
        return parties.length > 0 ? parties.join("  ·  ") : "Connexion..."
    }
    readonly property color couleurPoint: carte !== "" ? Theme.vert : Theme.gris

    spacing: 8
    Accessible.role: Accessible.StaticText
    Accessible.name: texte

    Rectangle {
        implicitWidth: 8
        implicitHeight: 8
        radius: 4
        color: bandeau.couleurPoint
    }
    Text {
        Layout.fillWidth: true
        text: bandeau.texte
        Accessible.ignored: true
        color: Theme.onSurfaceVariant
        font.pixelSize: 13
        elide: Text.ElideRight
    }
}
