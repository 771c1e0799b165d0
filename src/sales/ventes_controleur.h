#pragma once

#include "app/modele_lignes.h"
#include "app/progression.h"
#include "operations/groupes.h"
#include "repartition.h"
#include "ventes.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlparserstatus.h>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <functional>

class Donnees;

// L'onglet des ventes : la période choisie ou la recherche, leurs chiffres, leurs barres et leur
// répartition par forfait, la liste montrée (un modèle), la fiche d'une vente, le nettoyage de
// l'historique sur le routeur et l'export en CSV. Entrée : les données de la zone ouverte.
//
// Une zone garde jusqu'à un an de ventes, souvent des dizaines de milliers : ce qui parcourt
// toutes les ventes (filtre de la période, recherche, barres, chiffres) se fait sur un fil de
// travail, une fois par calcul des ventes des données et par clé (période, ou texte cherché) ;
// seul le résultat le plus récent est montré, et le fil de l'interface ne fait que remplacer les
// rangées du modèle.
class VentesControleur : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(Donnees* donnees READ donnees WRITE setDonnees NOTIFY donneesChanged)
    Q_PROPERTY(int periode READ periode WRITE setPeriode NOTIFY periodeChanged)
    Q_PROPERTY(bool detail READ detail WRITE setDetail NOTIFY detailChanged)
    Q_PROPERTY(QString recherche READ recherche WRITE setRecherche NOTIFY rechercheChanged)
    Q_PROPERTY(bool modeRecherche READ modeRecherche NOTIFY rechercheChanged)
    Q_PROPERTY(bool pret READ pret NOTIFY pretChanged)
    Q_PROPERTY(double encaisse READ encaisse NOTIFY vueChanged)
    Q_PROPERTY(int nombre READ nombre NOTIFY vueChanged)
    Q_PROPERTY(double moyenne READ moyenne NOTIFY vueChanged)
    Q_PROPERTY(QVariantList barres READ barres NOTIFY graphiquesChanged)
    Q_PROPERTY(QVariantList parForfait READ parForfait NOTIFY graphiquesChanged)
    Q_PROPERTY(ModeleLignes* ventes READ ventes CONSTANT)
    Q_PROPERTY(int nombreMontrees READ nombreMontrees NOTIFY vueChanged)
    Q_PROPERTY(bool occupe READ occupe NOTIFY occupeChanged)
    Q_PROPERTY(Progression* progression READ progression CONSTANT)

public:
    static constexpr int rangeesDetail = 150;
    static constexpr int rangeesRecherche = 80;
    static constexpr int forfaitsMontres = 8;

    // Ce qu'un calcul rend pour une clé : toutes les ventes retenues (l'export les prend toutes),
    // leurs chiffres, les forfaits les plus vendus et, pour une période, ses barres.
    struct Vue {
        QList<Vente> ventes;
        ChiffresVentes chiffres;
        QList<PartForfait> parts;
        QList<Barre> barres;
    };

    explicit VentesControleur(QObject* parent = nullptr);

    Donnees* donnees() const { return m_donnees; }
    void setDonnees(Donnees* donnees);
    int periode() const { return int(m_periode); }
    void setPeriode(int periode);
    bool detail() const { return m_detail; }
    void setDetail(bool detail);
    const QString& recherche() const { return m_recherche; }
    void setRecherche(const QString& texte);
    bool modeRecherche() const { return !rechercheNormalisee(m_recherche).isEmpty(); }
    // L'heure des calculs et du menu de nettoyage ; celle de la machine sans autre choix.
    void setHorloge(std::function<QDateTime()> horloge) { m_horloge = std::move(horloge); }

    // Vrai quand la vue montrée est celle de la clé courante.
    bool pret() const { return m_montree == cleCourante(); }
    const Vue& vue() const { return m_vue; }
    double encaisse() const { return double(m_vue.chiffres.encaisse); }
    int nombre() const { return m_vue.chiffres.nombre; }
    double moyenne() const { return double(m_vue.chiffres.moyenne); }
    // Ceux de la dernière période montrée, que la recherche ne change pas (elle ne les montre
    // pas) : {libelle, valeur} par barre, pour Histogramme ; {libelle, valeur (texte), fraction,
    // couleur} par forfait, huit au plus.
    const QVariantList& barres() const { return m_barres; }
    const QVariantList& parForfait() const { return m_parts; }
    // Rôles : cle, utilisateur, forfait, quand, mac, adresse, prix (texte), cellules.
    ModeleLignes* ventes() { return &m_modele; }
    int nombreMontrees() const { return m_nombreMontrees; }
    bool occupe() const { return m_occupe; }
    Progression* progression() { return &m_progression; }
    // Combien de calculs ont été rangés : les caches se vérifient par là.
    int calculs() const { return m_calculs; }

    // La fiche d'une rangée montrée : code, quandLong, forfait, prix, validite, mac, adresse,
    // commentaire ; vide hors de la liste.
    Q_INVOKABLE QVariantMap fiche(int indice) const;
    // Le menu de nettoyage s'ouvre : son « maintenant » est pris là.
    Q_INVOKABLE void ouvrirNettoyage();
    // Choisit les ventes d'un choix du menu (Nettoyage) et rend leur nombre ; la confirmation
    // est celle de l'écran, puis nettoyer() les efface.
    Q_INVOKABLE int preparerNettoyage(int choix);
    Q_INVOKABLE QString libelleNettoyage(int choix) const;
    Q_INVOKABLE void nettoyer();
    // Le dialogue d'enregistrement, puis exporterVers.
    Q_INVOKABLE void exporter();
    // Tout l'historique de la zone, celui du routeur et celui gardé sur cet ordinateur, même
    // au-delà de l'année que l'onglet montre.
    Q_INVOKABLE void exporterHistorique();
    QCoro::Task<> exporterTout();
    // Toutes les ventes de la vue montrée, pas seulement les rangées : vrai si le fichier est
    // écrit. Le résultat passe aussi par `message`.
    Q_INVOKABLE bool exporterVers(const QString& chemin);
    bool ecrireCsv(const QString& chemin, const QList<Vente>& ventes);
    Q_INVOKABLE void rafraichir();
    Q_INVOKABLE void rafraichirVentes();

    void classBegin() override {}
    void componentComplete() override;

    // Les tâches elles-mêmes, que les tests attendent.
    QCoro::Task<> calculer();
    QCoro::Task<> supprimer(QList<Vente> ventes, QString libelle);

    // Le calcul d'une vue, sans état : une recherche non vide, ou la période.
    static Vue calculerVue(const QList<Vente>& ventes, Periode periode, const QString& recherche,
                           const QDateTime& maintenant);

signals:
    void donneesChanged();
    void periodeChanged();
    void detailChanged();
    void rechercheChanged();
    void vueChanged();
    void graphiquesChanged();
    // La clé courante a changé, ou sa vue est arrivée.
    void pretChanged();
    void occupeChanged();
    // Un message bref à montrer (toast).
    void message(const QString& texte);

private:
    // Une vue se calcule pour un calcul des ventes des données, puis une période, ou un texte
    // cherché normalisé (la période n'y compte pas).
    struct Cle {
        int compteur = -1;
        Periode periode = Periode::semaine;
        QString recherche;
        bool operator==(const Cle&) const = default;
    };
    struct Cache {
        Cle cle;
        Vue vue;
    };

    Cle cleCourante() const;
    QDateTime maintenant() const;
    // Montre la vue de la clé courante si un cache l'a, sinon lance son calcul.
    void majVue();
    void montrer(const Cle& cle, const Vue& vue);
    void montrerRangees();
    void poserOccupe(bool occupe);

    QPointer<Donnees> m_donnees;
    Periode m_periode = Periode::semaine;
    bool m_detail = false;
    QString m_recherche;
    std::function<QDateTime()> m_horloge;
    bool m_complet = false;

    Cache m_cachePeriode;
    Cache m_cacheRecherche;
    Cle m_montree;
    // Celle du dernier calcul parti, rangé ou non.
    Cle m_lancee;
    Vue m_vue;
    // Le numéro du dernier calcul parti : un résultat plus ancien est laissé de côté.
    quint64 m_numero = 0;
    int m_calculs = 0;

    QVariantList m_barres;
    QVariantList m_parts;
    ModeleLignes m_modele;
    int m_nombreMontrees = 0;
    QDateTime m_instantMenu;
    QList<Vente> m_aNettoyer;
    QString m_libelleNettoyage;
    bool m_occupe = false;
    Progression m_progression;
};
