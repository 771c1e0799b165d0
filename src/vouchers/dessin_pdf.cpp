#include "dessin_pdf.h"

#include "winansi.h"

#include <algorithm>

namespace {

// Deux tangentes de Bézier de cette longueur (en rayons) tracent un quart de cercle.
constexpr double kappa = 0.5522847498;

HPDF_REAL reel(double valeur) { return static_cast<HPDF_REAL>(valeur); }

HPDF_REAL composante(int valeur) { return reel(valeur / 255.0); }

} // namespace

DessinPdf::DessinPdf(HPDF_Doc document)
    : m_document(document)
    , m_normale(HPDF_GetFont(document, "Helvetica", "WinAnsiEncoding"))
    , m_grasse(HPDF_GetFont(document, "Helvetica-Bold", "WinAnsiEncoding"))
{
}

void DessinPdf::nouvellePage(double largeur, double hauteur)
{
    m_page = HPDF_AddPage(m_document);
    m_hauteurPage = hauteur;
    HPDF_Page_SetWidth(m_page, reel(largeur));
    HPDF_Page_SetHeight(m_page, reel(hauteur));
}

HPDF_REAL DessinPdf::depuisLeBas(double y) const { return reel(m_hauteurPage - y); }

HPDF_Font DessinPdf::police(Police police) const
{
    return police == Police::grasse ? m_grasse : m_normale;
}

double DessinPdf::hauteurLigne(const StyleTexte& style) const
{
    const HPDF_Font p = police(style.police);
    return style.taille * (HPDF_Font_GetAscent(p) - HPDF_Font_GetDescent(p)) / 1000.0;
}

double DessinPdf::largeurOctets(const QByteArray& octets, const StyleTexte& style) const
{
    if (octets.isEmpty())
        return 0;
    const HPDF_TextWidth mesure =
        HPDF_Font_TextWidth(police(style.police), reinterpret_cast<const HPDF_BYTE*>(octets.data()),
                            static_cast<HPDF_UINT>(octets.size()));
    return mesure.width * style.taille / 1000.0 + style.espacement * (octets.size() - 1);
}

// Le nombre de lettres du début qui tiennent dans la largeur : les autres tombent.
qsizetype DessinPdf::octetsQuiTiennent(const QByteArray& octets, const StyleTexte& style,
                                       double largeurMax) const
{
    const HPDF_Font p = police(style.police);
    double cumul = -style.espacement;
    for (qsizetype i = 0; i < octets.size(); ++i) {
        const HPDF_TextWidth lettre =
            HPDF_Font_TextWidth(p, reinterpret_cast<const HPDF_BYTE*>(octets.data()) + i, 1);
        cumul += lettre.width * style.taille / 1000.0 + style.espacement;
        if (cumul > largeurMax + 1e-6)
            return i;
    }
    return octets.size();
}

double DessinPdf::largeur(const QString& texte, const StyleTexte& style) const
{
    return largeurOctets(versWinAnsi(texte), style);
}

StyleTexte DessinPdf::reduit(const QString& texte, StyleTexte style, double largeurMax) const
{
    const double naturelle = largeur(texte, style);
    if (naturelle <= largeurMax || naturelle <= 0)
        return style;
    const double facteur = std::max(largeurMax, 0.0) / naturelle;
    style.taille *= facteur;
    style.espacement *= facteur;
    return style;
}

void DessinPdf::ligne(const QString& texte, StyleTexte style, const Cadre& cadre,
                      Alignement alignement, Ajustement ajustement)
{
    double haut = cadre.y;
    if (ajustement == Ajustement::reduire) {
        const double hauteur = hauteurLigne(style);
        style = reduit(texte, style, cadre.largeur);
        haut += (hauteur - hauteurLigne(style)) / 2;
    }
    QByteArray octets = versWinAnsi(texte);
    octets.truncate(octetsQuiTiennent(octets, style, cadre.largeur));
    if (octets.isEmpty() || style.taille <= 0)
        return;

    const double libre = cadre.largeur - largeurOctets(octets, style);
    double x = cadre.x;
    if (alignement == Alignement::centre)
        x += libre / 2;
    else if (alignement == Alignement::droite)
        x += libre;
    const HPDF_Font p = police(style.police);
    const double ligneDeBase = haut + style.taille * HPDF_Font_GetAscent(p) / 1000.0;

    couleurRemplissage(style.couleur);
    HPDF_Page_BeginText(m_page);
    HPDF_Page_SetFontAndSize(m_page, p, reel(style.taille));
    HPDF_Page_SetCharSpace(m_page, reel(style.espacement));
    HPDF_Page_TextOut(m_page, reel(x), depuisLeBas(ligneDeBase), octets.constData());
    HPDF_Page_EndText(m_page);
}

void DessinPdf::chemin(const Cadre& c, Rayons r)
{
    const double plafond = std::max(0.0, std::min(c.largeur, c.hauteur) / 2);
    const double hg = std::clamp(r.hautGauche, 0.0, plafond);
    const double hd = std::clamp(r.hautDroite, 0.0, plafond);
    const double bd = std::clamp(r.basDroite, 0.0, plafond);
    const double bg = std::clamp(r.basGauche, 0.0, plafond);
    // Les tirets, traits et cadres carrés sont des milliers par document : un rectangle simple
    // les écrit en une instruction au lieu de huit.
    if (hg == 0 && hd == 0 && bd == 0 && bg == 0) {
        HPDF_Page_Rectangle(m_page, reel(c.x), depuisLeBas(c.bas()), reel(c.largeur),
                            reel(c.hauteur));
        return;
    }
    const auto vers = [this](double x, double y) {
        HPDF_Page_LineTo(m_page, reel(x), depuisLeBas(y));
    };
    // Le quart de cercle du coin (xc, yc), du point (x0, y0) au point (x1, y1) ; rien pour un
    // coin carré.
    const auto coin = [this](double rayon, double x0, double y0, double xc, double yc, double x1,
                             double y1) {
        if (rayon <= 0)
            return;
        HPDF_Page_CurveTo(m_page, reel(x0 + kappa * (xc - x0)), depuisLeBas(y0 + kappa * (yc - y0)),
                          reel(x1 + kappa * (xc - x1)), depuisLeBas(y1 + kappa * (yc - y1)),
                          reel(x1), depuisLeBas(y1));
    };

    HPDF_Page_MoveTo(m_page, reel(c.x + hg), depuisLeBas(c.y));
    vers(c.droite() - hd, c.y);
    coin(hd, c.droite() - hd, c.y, c.droite(), c.y, c.droite(), c.y + hd);
    vers(c.droite(), c.bas() - bd);
    coin(bd, c.droite(), c.bas() - bd, c.droite(), c.bas(), c.droite() - bd, c.bas());
    vers(c.x + bg, c.bas());
    coin(bg, c.x + bg, c.bas(), c.x, c.bas(), c.x, c.bas() - bg);
    vers(c.x, c.y + hg);
    coin(hg, c.x, c.y + hg, c.x, c.y, c.x + hg, c.y);
    HPDF_Page_ClosePath(m_page);
}

void DessinPdf::couleurRemplissage(QRgb couleur)
{
    // libharu suit la couleur courante, y compris à travers les sauvegardes de l'état : la
    // redonner à chaque texte alourdirait chaque page sans rien changer.
    const HPDF_RGBColor voulue{composante(qRed(couleur)), composante(qGreen(couleur)),
                               composante(qBlue(couleur))};
    const HPDF_RGBColor courante = HPDF_Page_GetRGBFill(m_page);
    if (HPDF_Page_GetFillingColorSpace(m_page) == HPDF_CS_DEVICE_RGB && courante.r == voulue.r &&
        courante.g == voulue.g && courante.b == voulue.b)
        return;
    HPDF_Page_SetRGBFill(m_page, voulue.r, voulue.g, voulue.b);
}

void DessinPdf::remplir(const Cadre& cadre, QRgb couleur, Rayons rayons)
{
    couleurRemplissage(couleur);
    chemin(cadre, rayons);
    HPDF_Page_Fill(m_page);
}

void DessinPdf::remplirTous(const std::vector<Cadre>& cadres, QRgb couleur)
{
    if (cadres.empty())
        return;
    couleurRemplissage(couleur);
    for (const Cadre& c : cadres)
        chemin(c, {});
    HPDF_Page_Fill(m_page);
}

void DessinPdf::remplirDans(const Cadre& forme, double rayon, const Cadre& cadre, QRgb couleur)
{
    HPDF_Page_GSave(m_page);
    chemin(forme, {rayon, rayon, rayon, rayon});
    HPDF_Page_Clip(m_page);
    HPDF_Page_EndPath(m_page);
    remplir(cadre, couleur);
    HPDF_Page_GRestore(m_page);
}

void DessinPdf::bordure(const Cadre& cadre, double epaisseur, QRgb couleur, double rayon)
{
    const double r = std::max(0.0, rayon - epaisseur / 2);
    HPDF_Page_SetRGBStroke(m_page, composante(qRed(couleur)), composante(qGreen(couleur)),
                           composante(qBlue(couleur)));
    HPDF_Page_SetLineWidth(m_page, reel(epaisseur));
    chemin(cadre.retrait(epaisseur / 2), {r, r, r, r});
    HPDF_Page_Stroke(m_page);
}

void DessinPdf::image(HPDF_Image image, const Cadre& cadre)
{
    const double largeurImage = HPDF_Image_GetWidth(image);
    const double hauteurImage = HPDF_Image_GetHeight(image);
    if (largeurImage <= 0 || hauteurImage <= 0)
        return;
    const double echelle = std::min(cadre.largeur / largeurImage, cadre.hauteur / hauteurImage);
    const double l = largeurImage * echelle;
    const double h = hauteurImage * echelle;
    const double x = cadre.x + (cadre.largeur - l) / 2;
    const double y = cadre.y + (cadre.hauteur - h) / 2;
    HPDF_Page_DrawImage(m_page, image, reel(x), depuisLeBas(y + h), reel(l), reel(h));
}

void DessinPdf::aLEchelle(double echelle, double x, double y, const std::function<void()>& dessiner)
{
    const double yBas = m_hauteurPage - y;
    HPDF_Page_GSave(m_page);
    HPDF_Page_Concat(m_page, reel(echelle), 0, 0, reel(echelle), reel(x * (1 - echelle)),
                     reel(yBas * (1 - echelle)));
    dessiner();
    HPDF_Page_GRestore(m_page);
}
