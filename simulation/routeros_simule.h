#pragma once

#include "execution_script.h"
#include "horloge.h"
#include "hotspot_simule.h"
#include "menu.h"
#include "options_routeur.h"
#include "ordonnanceur.h"
#include "reponse.h"
#include "version_routeros.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <map>

using Valeurs = QList<std::pair<QString, QString>>;

// Ce qu'a donné un script : sa faute (le message, et l'endroit), et ce qu'il a écrit par « :put ».
struct ResultatScript {
    std::optional<QString> erreur;
    QStringList sorties;
};

// Le RouterOS en mémoire : ses menus, son heure, sa version, et l'exécution des ordres de l'API
// avec les contrôles et les refus de RouterOS ; son hotspot, ses planificateurs et ses scripts.
class RouterOsSimule {
public:
    explicit RouterOsSimule(const OptionsRouteur& options);
    // Le hotspot et l'ordonnanceur gardent une référence sur lui.
    RouterOsSimule(const RouterOsSimule&) = delete;
    RouterOsSimule& operator=(const RouterOsSimule&) = delete;

    const OptionsRouteur& options() const { return m_options; }
    const VersionRouterOs& version() const { return m_version; }
    Horloge& horloge() { return m_horloge; }
    const Horloge& horloge() const { return m_horloge; }

    Menu* menu(const QString& chemin);
    const Menu* menu(const QString& chemin) const;

    // Les données posées depuis le C++, sans les contrôles de l'API : un test peut ainsi
    // préparer un état que l'API refuserait. Un menu inconnu ne reçoit rien (numéro 0).
    quint32 ajouter(const QString& chemin, const Valeurs& valeurs);
    void modifier(const QString& chemin, quint32 id, const Valeurs& valeurs);
    void retirer(const QString& chemin, quint32 id);
    // Les éléments d'un menu, dans l'ordre du routeur ; une liste vide pour un menu inconnu.
    QList<Element> elements(const QString& chemin) const;
    // Les mêmes, avec ce que le routeur calcule à la lecture (« next-run », l'heure…).
    QList<Element> lus(const QString& chemin) const;
    std::optional<Element> lu(const QString& chemin, quint32 id) const;
    // Les noms des répertoires et menus sous ce chemin (« » pour la racine).
    QStringList sousRepertoires(const QString& chemin) const;

    HotspotSimule& hotspot() { return m_hotspot; }
    const HotspotSimule& hotspot() const { return m_hotspot; }
    // Le temps passe sur le routeur (voir Ordonnanceur) ; « :delay » y passe aussi.
    void avancer(qint64 secondes) { m_ordonnanceur.avancer(secondes); }
    void rattraper() { m_ordonnanceur.rattraper(); }
    void prevoir(qint64 dans, std::function<void()> action)
    {
        m_ordonnanceur.prevoir(dans, std::move(action));
    }

    // Exécute un script comme le routeur : la première faute l'arrête et va au journal
    // (« /log », sujets « script,error »), précédée de son origine.
    ResultatScript executerScript(const QString& source, const VariablesScript& variables = {},
                                  const QString& origine = QStringLiteral("script"));
    // Les variables « :global », qui vivent d'un script à l'autre.
    VariablesScript& globales() { return m_globales; }
    const VariablesScript& globales() const { return m_globales; }
    // Une ligne de « /log » ; le journal garde les mille dernières, comme RouterOS.
    void journaliser(const QString& sujets, const QString& message);

    // Un ordre de l'API (« /ip/hotspot/user/add ») et ses mots, passé par le compte
    // « utilisateur ».
    Reponse executer(const QString& commande, const QStringList& mots, const QString& utilisateur);

private:
    Reponse inconnu(const QString& commande) const;
    PtrNoeud scriptLu(const QString& source);
    Reponse lire(const Menu& menu, const Valeurs& attributs, const QStringList& filtres);
    Reponse ajouterParApi(Menu& menu, const Valeurs& attributs, const QString& utilisateur);
    Reponse modifierParApi(Menu& menu, const Valeurs& attributs);
    Reponse retirerParApi(Menu& menu, const Valeurs& attributs);
    Reponse remettreCompteurs(Menu& menu, const Valeurs& attributs);

    // Les éléments que « .id » (ou « numbers ») désigne, séparés par des virgules.
    std::optional<QList<quint32>> designes(const Menu& menu, const Valeurs& attributs,
                                           QString& refus) const;
    std::optional<QString> ecrire(const Menu& menu, Element& element, const QString& nom,
                                  const QString& valeur) const;
    // Les valeurs mises en forme comme RouterOS les garde, sans rien refuser.
    static void ecrireSansControle(const Menu& menu, Element& element, const Valeurs& valeurs);
    void completer(const Menu& menu, Element& element, const QString& proprietaire) const;
    std::optional<QString> controler(const Menu& menu, const Element& element) const;
    void suivreRenommage(const QString& chemin, const QString& ancien, const QString& nouveau);

    OptionsRouteur m_options;
    VersionRouterOs m_version;
    Horloge m_horloge;
    std::map<QString, Menu> m_menus;
    // Les répertoires de commandes qui existent (« /ip », « /ip/hotspot »…).
    QSet<QString> m_repertoires;
    VariablesScript m_globales;
    // Les scripts déjà lus : ceux des planificateurs reviennent à chaque passage.
    QHash<QString, PtrNoeud> m_scriptsLus;
    HotspotSimule m_hotspot{*this};
    Ordonnanceur m_ordonnanceur{*this};
};
