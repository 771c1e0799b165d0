import QtQuick
import Vantrel

// Le voile sous une boîte ou une feuille : il assombrit la page, dans les deux modes.
Rectangle {
    color: Qt.rgba(0, 0, 0, Theme.sombre ? 0.6 : 0.32)

    Behavior on opacity {
        NumberAnimation { duration: 150 }
    }
}
