#include "export_ventes.h"

#include "app/dossier_depart.h"
#include "vouchers/nom_fichier.h"

#include <QApplication>
#include <QFileDialog>
#include <QStandardPaths>

namespace {

// Un texte venu du routeur : neutralisé s'il ressemble à une formule, puis protégé.
QString champTexte(const QString& texte)
{
    QString valeur = texte;
    if (!valeur.isEmpty() && QStringView(u"=+-@").contains(valeur.front()))
        valeur.prepend(u'\'');
    if (valeur.contains(u';') || valeur.contains(u'"') || valeur.contains(u'\n') ||
        valeur.contains(u'\r')) {
        valeur.replace(u'"', QStringLiteral("\"\""));
        return u'"' + valeur + u'"';
    }
    return valeur;
}

} // namespace

QByteArray csvVentes(const QList<Vente>& ventes)
{
    QString texte =
        QStringLiteral("Date;Prix;Code;Forfait;Appareil (MAC);Adresse IP;Validité;Origine\r\n");
    for (const Vente& v : ventes) {
        const QStringList champs = {v.date.texteIso(),         QString::number(v.prix),
                                    champTexte(v.utilisateur), champTexte(v.forfait),
                                    champTexte(v.mac),         champTexte(v.adresse),
                                    champTexte(v.validite),    champTexte(v.commentaire)};
        texte += champs.join(u';');
        texte += QStringLiteral("\r\n");
    }
    return QByteArrayLiteral("\xEF\xBB\xBF") + texte.toUtf8();
}

QString nomFichierVentes(const QString& zone, const QDate& jour)
{
    return QStringLiteral("ventes-") + nomFichierPropre(zone) + u'-' + jour.toString(Qt::ISODate) +
           QStringLiteral(".csv");
}

bool demanderFichierCsv(QObject* contexte, const QString& nomPropose,
                        std::function<void(const QString&)> suite)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return false;
    const QString dossier = dossierDepart(QStandardPaths::DocumentsLocation);
    auto* dialogue =
        new QFileDialog(nullptr, QStringLiteral("Exporter les ventes"), dossier + u'/' + nomPropose,
                        QStringLiteral("Tableau CSV (*.csv)"));
    dialogue->setAttribute(Qt::WA_DeleteOnClose);
    dialogue->setAcceptMode(QFileDialog::AcceptSave);
    dialogue->setDefaultSuffix(QStringLiteral("csv"));
    QObject::connect(dialogue, &QFileDialog::fileSelected, contexte, std::move(suite));
    dialogue->open();
    return true;
}
