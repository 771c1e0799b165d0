#pragma once

class QString;

// Le moteur de rendu de Qt Quick. Sans carte graphique, OpenGL n'est que llvmpipe, le
// rastériseur logiciel de Mesa, qui compile chaque shader avec LLVM : près de 100 Mio résidents de
// plus au repos (bibliothèque LLVM touchée, pilote, code produit) que le rendu logiciel de Qt
// Quick, pour des images qui ne viennent pas plus vite. C'est aussi le rendu des tests QML, des
// captures et des mesures (plateforme « offscreen »). Interroger OpenGL pour savoir s'il est
// logiciel chargerait justement ce pilote : on regarde s'il y a une carte.
//
// À appeler avant la première fenêtre. Un choix fait par l'environnement (QT_QUICK_BACKEND,
// QSG_RHI_BACKEND) est laissé tel quel.
void choisirRendu();

// Aucun nœud de rendu DRM (« renderD128 ») que ce processus puisse ouvrir dans dossierDri : pas
// d'accélération graphique à attendre d'OpenGL.
bool sansAccelerationGraphique(const QString& dossierDri);
