// vantrel-capture-pdf --sortie DOSSIER [--ppp 150]
//
// Rend la première page de chaque modèle de ticket en PNG (toutes les pages, côte à côte, pour un
// ticket de caisse), à côté du PDF lui-même :
// - « exemple » : la feuille d'exemple des réglages, en noir et en couleur, avec et sans logo ;
// - « limites » : tout affiché, avec des textes trop longs, un prix nul, des volumes, une zone
//   écrite hors de WinAnsi, un logo très large.
// - « qr » : les mêmes feuilles avec le code QR du lien de connexion, en couleur avec le logo ;
//   celle des limites vise une adresse longue, avec un port.
// Chaque page est aussi rendue en détail (le coin haut gauche, quatre fois plus fin) dans
// NOM-detail.png, pour juger des bords et des coupes.

#include "sites/routeur.h"
#include "vouchers/lien_connexion.h"
#include "vouchers/pdf_tickets.h"
#include "vouchers/tickets_exemple.h"

#include <QBuffer>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfDocument>

#include <cstdio>

namespace {

const char* nomDeFichier(ModeleTicket modele)
{
    switch (modele) {
    case ModeleTicket::simple:
        return "simple";
    case ModeleTicket::elegant:
        return "elegant";
    case ModeleTicket::compact:
        return "compact";
    case ModeleTicket::detaille:
        return "detaille";
    case ModeleTicket::classique:
        return "classique";
    case ModeleTicket::ticket58:
        return "ticket-58";
    case ModeleTicket::ticket80:
        return "ticket-80";
    }
    return "";
}

std::optional<QString> logoDe(const QString& ressource)
{
    QFile fichier(ressource);
    if (!fichier.open(QIODevice::ReadOnly))
        return std::nullopt;
    return QString::fromLatin1(fichier.readAll().toBase64());
}

QList<TicketImprime> ticketsLimites(ModeleTicket modele)
{
    // Un ticket de caisse par page : ses cas limites prennent cinq pages.
    QList<TicketImprime> tickets = enRouleau(modele)
                                       ? ticketsExemple(ModeleTicket::simple, Routeur{}).first(5)
                                       : ticketsExemple(modele, Routeur{});
    tickets[0].volume = QStringLiteral("2 Go");
    TicketImprime& long_ = tickets[1];
    long_.zone = QStringLiteral("Cybercafé de la Gare Routière de Bonabéri");
    long_.code = QStringLiteral("MR4829137465");
    long_.forfait = QStringLiteral("Forfait week-end illimité 5000F");
    long_.duree = QStringLiteral("1 semaine 2 jours 12 h");
    long_.volume = QStringLiteral("10 Go");
    long_.validite = QStringLiteral("30 jours");
    long_.prix = 1250000;
    long_.telephone = QStringLiteral("+237 6 99 88 77 66 / +237 6 55 44 33 22");
    tickets[2].prix = 0;
    tickets[2].volume = QStringLiteral("500 Mo");
    tickets[3].zone = QStringLiteral("Zone 東京 🚀 Ωmega");
    tickets[3].telephone.clear();
    tickets[4].duree.clear();
    return tickets;
}

bool rendre(const QByteArray& pdf, const QString& chemin, int ppp)
{
    QFile sortie(chemin + QStringLiteral(".pdf"));
    if (!sortie.open(QIODevice::WriteOnly) || sortie.write(pdf) != pdf.size())
        return false;
    sortie.close();

    QBuffer tampon;
    tampon.setData(pdf);
    tampon.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&tampon);
    if (document.status() != QPdfDocument::Status::Ready)
        return false;
    // Les pages côte à côte sur un fond gris : une seule pour une feuille A4, une par ticket de
    // caisse.
    const auto rendu = [&](double echelle) {
        constexpr int ecart = 8;
        QSize total(-ecart, 0);
        for (int i = 0; i < document.pageCount(); ++i) {
            const QSize taille = (document.pagePointSize(i) * echelle).toSize();
            total = {total.width() + ecart + taille.width(),
                     std::max(total.height(), taille.height())};
        }
        QImage papier(total, QImage::Format_RGB32);
        papier.fill(document.pageCount() > 1 ? Qt::lightGray : Qt::white);
        QPainter peintre(&papier);
        int x = 0;
        for (int i = 0; i < document.pageCount(); ++i) {
            const QSize taille = (document.pagePointSize(i) * echelle).toSize();
            // Le rendu est transparent là où la page n'est pas dessinée : on le pose sur du
            // papier.
            peintre.fillRect(QRect(QPoint(x, 0), taille), Qt::white);
            peintre.drawImage(x, 0, document.render(i, taille));
            x += taille.width() + ecart;
        }
        return papier;
    };
    const QImage page = rendu(ppp / 72.0);
    const double fin = 4 * ppp / 72.0;
    const QImage grand = rendu(fin);
    const QImage detail = grand.copy(QRectF(0, 0, 300 * fin, 200 * fin).toRect() & grand.rect());
    return page.save(chemin + QStringLiteral(".png")) &&
           detail.save(chemin + QStringLiteral("-detail.png"));
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QCommandLineParser options;
    options.addHelpOption();
    options.addOption({QStringLiteral("sortie"), QStringLiteral("Dossier des PNG et des PDF."),
                       QStringLiteral("dossier")});
    options.addOption({QStringLiteral("ppp"), QStringLiteral("Points par pouce des pages."),
                       QStringLiteral("ppp"), QStringLiteral("150")});
    options.process(app);
    if (!options.isSet(QStringLiteral("sortie")))
        options.showHelp(2);
    const QDir dossier(options.value(QStringLiteral("sortie")));
    if (!dossier.mkpath(QStringLiteral(".")))
        return 1;
    const int ppp = std::max(36, options.value(QStringLiteral("ppp")).toInt());

    const std::optional<QString> logo = logoDe(QStringLiteral(":/vantrel/images/marque.png"));
    const std::optional<QString> logoLarge = logoDe(QStringLiteral(":/vantrel/images/logo.png"));
    const OptionsTicket tout = OptionsTicket().copie(
        {.afficherForfait = true,
         .afficherValidite = true,
         .piedDePage = QStringLiteral("Halvory Technologies — service client 24 h/24 et 7 j/7"),
         .couleurIndex = 2});

    int echecs = 0;
    const auto capture = [&](const QString& nom, const QList<TicketImprime>& tickets,
                             const std::optional<QString>& image, const OptionsTicket& o) {
        const bool ok = rendre(construirePdfTickets(tickets, image, o), dossier.filePath(nom), ppp);
        std::printf("%s %s\n", ok ? "rendu " : "ÉCHEC ", qPrintable(nom));
        echecs += ok ? 0 : 1;
    };
    for (int i = 0; i <= static_cast<int>(ModeleTicket::ticket80); ++i) {
        const auto modele = static_cast<ModeleTicket>(i);
        const QString base = QString::fromLatin1(nomDeFichier(modele));
        const OptionsTicket exemple = OptionsTicket().copie({.modele = modele});
        for (const bool couleur : {false, true}) {
            const QString teinte = couleur ? QStringLiteral("-couleur") : QStringLiteral("-noir");
            const OptionsTicket o = exemple.copie({.impressionCouleur = couleur});
            const QList<TicketImprime> tickets = ticketsExemple(modele, Routeur{});
            capture(base + QStringLiteral("-exemple") + teinte, tickets, std::nullopt, o);
            capture(base + QStringLiteral("-exemple") + teinte + QStringLiteral("-logo"), tickets,
                    logo, o);
            const OptionsTicket limites =
                tout.copie({.modele = modele, .impressionCouleur = couleur});
            capture(base + QStringLiteral("-limites") + teinte, ticketsLimites(modele),
                    std::nullopt, limites);
            capture(base + QStringLiteral("-limites") + teinte + QStringLiteral("-logo"),
                    ticketsLimites(modele), logoLarge, limites);
        }
        const OptionsTicket qr = exemple.copie({.impressionCouleur = true,
                                                .codeQr = true,
                                                .adressePortail = QStringLiteral("10.5.50.1")});
        capture(base + QStringLiteral("-exemple-qr"),
                avecLiensConnexion(ticketsExemple(modele, Routeur{}), qr), logo, qr);
        const OptionsTicket limitesQr = tout.copie(
            {.modele = modele,
             .impressionCouleur = true,
             .codeQr = true,
             .adressePortail = QStringLiteral("portail-wifi.gare-routiere-bonaberi.cm:8080")});
        capture(base + QStringLiteral("-limites-qr"),
                avecLiensConnexion(ticketsLimites(modele), limitesQr), logoLarge, limitesQr);
    }
    return echecs == 0 ? 0 : 1;
}
