import QtQuick
import QtQuick.Controls
import Vantrel

Popup {
    id: toast

    property string texte

    x: parent ? Math.round((parent.width - width) / 2) : 0
    y: parent ? parent.height - height - 24 : 0
    width: parent ? Math.min(implicitWidth, parent.width - 32) : implicitWidth
    modal: false
    focus: false
    closePolicy: Popup.NoAutoClose
    leftPadding: 16
    rightPadding: 16
    topPadding: 14
    bottomPadding: 14

    background: Rectangle {
        radius: 8
        color: Theme.inverseSurface
    }
    contentItem: Text {
        text: toast.texte
        Accessible.role: Accessible.AlertMessage
        Accessible.name: text
        color: Theme.inverseOnSurface
        font.pixelSize: 14
        wrapMode: Text.Wrap
    }

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 150 }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 150 }
    }

    Timer {
        running: toast.opened
        interval: 4000
        onTriggered: toast.close()
    }

    onClosed: destroy()
}
