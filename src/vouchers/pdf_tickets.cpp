#include "pdf_tickets.h"

#include "logo_pdf.h"
#include "modeles/modeles.h"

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
    }
    Q_UNREACHABLE();
}

} // namespace

QByteArray construirePdfTickets(const QList<TicketImprime>& tickets,
                                const std::optional<QString>& logo, const OptionsTicket& options)
{
    Document document;
    DessinPdf dessin(document);

    if (tickets.isEmpty()) {
        dessin.nouvellePage();
        const StyleTexte style{12};
        const double h = dessin.hauteurLigne(style);
        dessin.ligne(QStringLiteral("Aucun ticket"), style,
                     {margePage, (hauteurPage - h) / 2, largeurUtile, h});
        return document.octets();
    }

    // Le modèle compact n'a pas de logo : inutile d'en alourdir le fichier.
    const bool avecLogo = options.afficherLogo && logo && options.modele != ModeleTicket::compact;
    const HPDF_Image image = avecLogo ? joindreLogo(document, *logo) : nullptr;
    const ContexteTickets contexte{dessin, options, options.couleurAccent(), image};
    const DessinTicket dessiner = dessinDe(options.modele);
    const GeometrieModele g = geometrie(options.modele);
    const double largeurCellule = largeurUtile / g.parRangee;
    const qsizetype parFeuille = qsizetype(g.parRangee) * g.rangeesParFeuille;

    for (qsizetype i = 0; i < tickets.size(); ++i) {
        if (i % parFeuille == 0)
            dessin.nouvellePage();
        const qsizetype surLaFeuille = i % parFeuille;
        const Cadre cellule{
            margePage + static_cast<double>(surLaFeuille % g.parRangee) * largeurCellule,
            margePage + static_cast<double>(surLaFeuille / g.parRangee) * g.hauteurCellule,
            largeurCellule, g.hauteurCellule};
        dessiner(contexte, cellule, tickets[i], static_cast<int>(i + 1));
    }
    return document.octets();
}
