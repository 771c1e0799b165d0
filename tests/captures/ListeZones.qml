import QtQuick
import Vantrel

// La liste des zones, telle que l'application l'ouvre.
SitesPage {}
