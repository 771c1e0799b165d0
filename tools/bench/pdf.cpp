// Un lot de 600 tickets en PDF, dans chacun des cinq modèles, sans logo puis avec un logo PNG
// d'environ 100 Kio : temps de construction et taille du fichier.
//
//   build/tools/bench/vantrel-bench-pdf [passes]

#include "vouchers/pdf_tickets.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int nombreTickets = 600;
constexpr qsizetype tailleLogo = 100 * 1024;

QList<TicketImprime> lot(QRandomGenerator& aleas)
{
    QList<TicketImprime> tickets;
    tickets.reserve(nombreTickets);
    for (int i = 0; i < nombreTickets; ++i) {
        TicketImprime t;
        t.code = QString::number(100000 + aleas.bounded(900000));
        t.zone = QStringLiteral("Cybercafé Akwa");
        t.forfait = QStringLiteral("500F-1j");
        t.duree = QStringLiteral("1 jour");
        t.volume = QStringLiteral("2 Go");
        t.validite = QStringLiteral("7 jours");
        t.prix = 500;
        t.telephone = QStringLiteral("6 99 00 11 22");
        tickets.append(t);
    }
    return tickets;
}

// Un PNG transparent deux fois plus large que haut, assez bruité pour que la compression n'y
// gagne presque rien : on l'agrandit jusqu'à dépasser la taille voulue.
QByteArray logoPng(QRandomGenerator& aleas)
{
    for (int hauteur = 60;; hauteur += 2) {
        QImage image(2 * hauteur, hauteur, QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y) {
            auto* ligne = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                ligne[x] = aleas.generate() | (x < hauteur ? 0xFF000000 : 0x80000000);
        }
        QByteArray octets;
        QBuffer tampon(&octets);
        tampon.open(QIODevice::WriteOnly);
        image.save(&tampon, "PNG");
        if (octets.size() >= tailleLogo)
            return octets;
    }
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const int passes = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 5;

    QRandomGenerator aleas(20261216);
    const QList<TicketImprime> tickets = lot(aleas);
    const QByteArray png = logoPng(aleas);
    const QImage image = QImage::fromData(png);
    const QString logo = QString::fromLatin1(png.toBase64());

    std::printf("construirePdfTickets : %d tickets, options par défaut, %d passes\n", nombreTickets,
                passes);
    std::printf("logo : PNG transparent %d×%d, %lld octets\n", image.width(), image.height(),
                static_cast<long long>(png.size()));
    std::printf("%-13s %-6s %8s %8s %8s %10s %6s\n", "modèle", "logo", "min ms", "méd. ms",
                "max ms", "octets", "pages");
    for (int i = 0; i <= static_cast<int>(ModeleTicket::ticket80); ++i) {
        const auto modele = static_cast<ModeleTicket>(i);
        const OptionsTicket options = OptionsTicket().copie({.modele = modele});
        for (const bool avecLogo : {false, true}) {
            QList<double> durees;
            qsizetype taille = 0;
            for (int p = 0; p < passes; ++p) {
                QElapsedTimer chrono;
                chrono.start();
                const QByteArray pdf = construirePdfTickets(
                    tickets, avecLogo ? std::optional(logo) : std::nullopt, options);
                durees.append(chrono.nsecsElapsed() / 1e6);
                taille = pdf.size();
            }
            std::sort(durees.begin(), durees.end());
            const int pages =
                (nombreTickets + ticketsParFeuille(modele) - 1) / ticketsParFeuille(modele);
            // Les noms accentués : la largeur se compte en caractères, pas en octets.
            std::printf("%s %-6s %8.1f %8.1f %8.1f %10lld %6d\n",
                        qPrintable(nomModele(modele).leftJustified(12)), avecLogo ? "oui" : "non",
                        durees.front(), durees[durees.size() / 2], durees.back(),
                        static_cast<long long>(taille), pages);
        }
    }
    return 0;
}
