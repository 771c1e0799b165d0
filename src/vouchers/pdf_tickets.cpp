#include "pdf_tickets.h"

#include "logo_pdf.h"
#include "modeles/modeles.h"

#include <algorithm>
#include <stdexcept>

namespace {

void surErreur(HPDF_STATUS erreur, HPDF_STATUS, void* premiere)
{
    auto* code = static_cast<HPDF_STATUS*>(premiere);
    if (*code == HPDF_OK)
        *code = erreur;
}

// Un document libharu, libéré en sortie quoi qu'il arrive.
class Document {
public:
    Document()
        : m_document(HPDF_New(surErreur, &m_erreur))
    {
        if (!m_document)
            throw std::runtime_error("libharu : document impossible à créer");
        HPDF_SetCompressionMode(m_document, HPDF_COMP_ALL);
    }
    ~Document() { HPDF_Free(m_document); }
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    operator HPDF_Doc() const { return m_document; }

    QByteArray octets()
    {
        HPDF_SaveToStream(m_document);
        QByteArray octets(static_cast<qsizetype>(HPDF_GetStreamSize(m_document)),
                          Qt::Uninitialized);
        HPDF_UINT32 taille = static_cast<HPDF_UINT32>(octets.size());
        HPDF_ReadFromStream(m_document, reinterpret_cast<HPDF_BYTE*>(octets.data()), &taille);
        if (m_erreur != HPDF_OK)
            throw std::runtime_error("libharu : erreur " + std::to_string(m_erreur));
        octets.truncate(taille);
        return octets;
    }

private:
    HPDF_STATUS m_erreur = HPDF_OK;
    HPDF_Doc m_document;
};

DessinTicket dessinDe(ModeleTicket modele)
{
    switch (modele) {
    case ModeleTicket::simple:
        return dessinerSimple;
    case ModeleTicket::elegant:
        return dessinerElegant;
    case ModeleTicket::compact:
        return dessinerCompact;
    case ModeleTicket::detaille:
        return dessinerDetaille;
    case ModeleTicket::classique:
        return dessinerClassique;
    case ModeleTicket::ticket58:
    case ModeleTicket::ticket80:
        break;
    }
    Q_UNREACHABLE();
}

void feuillesA4(const ContexteTickets& contexte, const QList<TicketImprime>& tickets)
{
    const DessinTicket dessiner = dessinDe(contexte.options.modele);
    const GeometrieModele g = geometrie(contexte.options.modele);
    const double largeurCellule = largeurUtile / g.parRangee;
    const qsizetype parFeuille = qsizetype(g.parRangee) * g.rangeesParFeuille;

    for (qsizetype i = 0; i < tickets.size(); ++i) {
        if (i % parFeuille == 0)
            contexte.dessin.nouvellePage();
        const qsizetype surLaFeuille = i % parFeuille;
        const Cadre cellule{
            margePage + static_cast<double>(surLaFeuille % g.parRangee) * largeurCellule,
            margePage + static_cast<double>(surLaFeuille / g.parRangee) * g.hauteurCellule,
            largeurCellule, g.hauteurCellule};
        dessiner(contexte, cellule, tickets[i], static_cast<int>(i + 1));
    }
}

// Toutes les pages ont la hauteur du plus haut ticket : l'imprimante reçoit une seule taille de
// papier pour tout le travail, comme le rouleau qu'on lui a réglé. Les tickets d'un lot sont du
// même forfait, ils ont tous la même hauteur.
void pagesEnRouleau(const ContexteTickets& contexte, const QList<TicketImprime>& tickets)
{
    std::vector<Bloc> pages;
    pages.reserve(static_cast<std::size_t>(tickets.size()));
    double hauteur = 0;
    for (const TicketImprime& t : tickets) {
        pages.push_back(ticketDeCaisse(contexte, t));
        hauteur = std::max(hauteur, pages.back().hauteur);
    }
    const double largeur = largeurPapier(contexte.options.modele);
    for (const Bloc& page : pages) {
        contexte.dessin.nouvellePage(largeur, hauteur + 2 * margeRouleauHautBas);
        page.dessiner(
            {margeRouleauCote, margeRouleauHautBas, largeur - 2 * margeRouleauCote, page.hauteur});
    }
}

} // namespace

QByteArray construirePdfTickets(const QList<TicketImprime>& tickets,
                                const std::optional<QString>& logo, const OptionsTicket& options)
{
    Document document;
    DessinPdf dessin(document);
    const bool rouleau = enRouleau(options.modele);

    if (tickets.isEmpty()) {
        const double largeur = largeurPapier(options.modele);
        // Sur un rouleau, juste de quoi porter le message.
        const double hauteur = rouleau ? 60 : hauteurPage;
        dessin.nouvellePage(largeur, hauteur);
        const StyleTexte style{12};
        const double h = dessin.hauteurLigne(style);
        dessin.ligne(QStringLiteral("Aucun ticket"), style, {0, (hauteur - h) / 2, largeur, h});
        return document.octets();
    }

    // Le modèle compact n'a pas de logo : inutile d'en alourdir le fichier.
    const bool avecLogo = options.afficherLogo && logo && options.modele != ModeleTicket::compact;
    const HPDF_Image image = avecLogo ? joindreLogo(document, *logo) : nullptr;
    const ContexteTickets contexte{dessin, options, rouleau ? noir : options.couleurAccent(),
                                   image};
    if (rouleau)
        pagesEnRouleau(contexte, tickets);
    else
        feuillesA4(contexte, tickets);
    return document.octets();
}
