<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>Accessories</name>
    <message>
        <source>Cannot open file "%1". %2</source>
        <translation>Impossible d'ouvrir le fichier « %1 ». %2</translation>
    </message>
    <message>
        <source>Cannot read file "%1". %2</source>
        <translation>Impossible de lire le fichier « %1 ». %2</translation>
    </message>
    <message>
        <source>Advanced Clipboard</source>
        <translation>Presse-papiers avancé</translation>
    </message>
    <message>
        <source>&amp;To Do List</source>
        <translation>&amp;Liste des tâches</translation>
    </message>
    <message>
        <source>&amp;Run First</source>
        <translation>&amp;Exécuter d'abord</translation>
    </message>
    <message>
        <source>Tip Of The Day</source>
        <translation>Astuce du jour</translation>
    </message>
    <message>
        <source>This window is not available.</source>
        <translation>Cette fenêtre n'est pas disponible.</translation>
    </message>
</context>
<context>
    <name>AtomicFileBatch</name>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Impossible d'écrire %1 : %2</translation>
    </message>
</context>
<context>
    <name>Bookmarks</name>
    <message>
        <source>Bookmark</source>
        <translation>Signet</translation>
    </message>
    <message>
        <source>Remove Bookmarks</source>
        <translation>Retirer les signets</translation>
    </message>
</context>
<context>
    <name>BrowserPage</name>
    <message>
        <source>Back</source>
        <translation>Précédent</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Suivant</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Actualiser</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>The browser cannot show %1 (%2): save it as</source>
        <translation>Le navigateur ne peut pas afficher %1 (%2) : l'enregistrer sous</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>Tous les fichiers</translation>
    </message>
    <message>
        <source>Cannot save "%1". %2</source>
        <translation>Impossible d'enregistrer « %1 ». %2</translation>
    </message>
</context>
<context>
    <name>CodePage</name>
    <message>
        <source>The code page %1 is not available on this system.</source>
        <translation>La page de codes %1 n'est pas disponible sur ce système.</translation>
    </message>
</context>
<context>
    <name>CompletionCommands</name>
    <message>
        <source>Customize Auto &amp;Completion</source>
        <translation>&amp;Personnaliser l'autocomplétion</translation>
    </message>
    <message>
        <source>&amp;Update Completion Engines</source>
        <translation>&amp;Mettre à jour les moteurs de complétion</translation>
    </message>
    <message>
        <source>Completion &amp;Proposal</source>
        <translation>Pr&amp;oposition de complétion</translation>
    </message>
    <message>
        <source>Parameter &amp;Hint</source>
        <translation>Aide sur les paramè&amp;tres</translation>
    </message>
    <message>
        <source>&amp;Attribute List</source>
        <translation>Liste des attri&amp;buts</translation>
    </message>
    <message>
        <source>&amp;Expand Abbreviation</source>
        <translation>&amp;Développer l'abréviation</translation>
    </message>
    <message>
        <source>Cannot open file "%1". %2</source>
        <translation>Impossible d'ouvrir le fichier « %1 ». %2</translation>
    </message>
</context>
<context>
    <name>DiskWatch</name>
    <message>
        <source>%1 was deleted on disk.</source>
        <translation>%1 a été supprimé sur le disque.</translation>
    </message>
    <message>
        <source>%1 was changed on disk. Reload it? The changes in the editor would be lost.</source>
        <translation>%1 a été modifié sur le disque. Le recharger ? Les modifications faites dans l'éditeur seraient perdues.</translation>
    </message>
    <message>
        <source>%1 was changed on disk. Reload it?</source>
        <translation>%1 a été modifié sur le disque. Le recharger ?</translation>
    </message>
    <message>
        <source>OK to overwrite %1, which was changed on disk?</source>
        <translation>Remplacer %1, qui a été modifié sur le disque ?</translation>
    </message>
</context>
<context>
    <name>Document</name>
    <message>
        <source>Open file</source>
        <translation>Ouvrir un fichier</translation>
    </message>
    <message>
        <source>Save file</source>
        <translation>Enregistrer le fichier</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Sans titre</translation>
    </message>
    <message>
        <source>Save changes to %1?</source>
        <translation>Enregistrer les modifications de %1 ?</translation>
    </message>
    <message>
        <source>Cannot open file "%1". It is a folder.</source>
        <translation>Impossible d'ouvrir le fichier « %1 ». C'est un dossier.</translation>
    </message>
    <message>
        <source>Cannot read file "%1". %2</source>
        <translation>Impossible de lire le fichier « %1 ». %2</translation>
    </message>
    <message>
        <source>Cannot write file "%1". %2</source>
        <translation>Impossible d'écrire le fichier « %1 ». %2</translation>
    </message>
    <message>
        <source>OK to overwrite %1</source>
        <translation>Remplacer %1 ?</translation>
    </message>
    <message>
        <source>The text holds characters that the file's character set cannot hold. Save the file as UTF-8?</source>
        <translation>Le texte contient des caractères que le jeu de caractères du fichier ne peut pas représenter. Enregistrer le fichier en UTF-8 ?</translation>
    </message>
    <message>
        <source>"%1" looks like a binary file (it holds NUL bytes). It is kept byte for byte: saving changes only what you edit.</source>
        <translation>« %1 » semble être un fichier binaire (il contient des octets NUL). Il est conservé octet par octet : l'enregistrement ne change que ce que vous modifiez.</translation>
    </message>
</context>
<context>
    <name>DocumentCommands</name>
    <message>
        <source>Unsaved changes cannot be kept for recovery after a crash: %1

Save your work to keep it.</source>
        <translation>Les modifications non enregistrées ne peuvent pas être gardées pour une récupération après un plantage : %1

Enregistrez votre travail pour le conserver.</translation>
    </message>
    <message>
        <source>Print Setup</source>
        <translation>Configuration de l'impression</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>&amp;Imprimer</translation>
    </message>
    <message>
        <source>Print current file</source>
        <translation>Imprimer le fichier courant</translation>
    </message>
    <message>
        <source>Export to &amp;HTML</source>
        <translation>Exporter en &amp;HTML</translation>
    </message>
    <message>
        <source>Export to &amp;RTF</source>
        <translation>Exporter en &amp;RTF</translation>
    </message>
    <message>
        <source>%1

The backup is tried again every 10 seconds; you are told again only after one has succeeded.</source>
        <translation>%1

La sauvegarde est retentée toutes les 10 secondes ; vous ne serez de nouveau averti qu'après une sauvegarde réussie.</translation>
    </message>
    <message>
        <source>OK to overwrite %1</source>
        <translation>Remplacer %1 ?</translation>
    </message>
    <message>
        <source>Recover unsaved changes to %1?

Yes opens them as a modified document (nothing is written to the file until you save). No discards them. Cancel asks again at the next start.</source>
        <translation>Récupérer les modifications non enregistrées de %1 ?

Oui les ouvre dans un document modifié (rien n'est écrit dans le fichier tant que vous n'enregistrez pas). Non les abandonne. Annuler repose la question au prochain démarrage.</translation>
    </message>
</context>
<context>
    <name>DocumentFile</name>
    <message>
        <source>Cannot open file "%1". %2</source>
        <translation>Impossible d'ouvrir le fichier « %1 ». %2</translation>
    </message>
    <message>
        <source>Cannot open file "%1". It is too large (%2 MB, %3 bytes); the editor opens files of up to %4 MB (%5 bytes).</source>
        <translation>Impossible d'ouvrir le fichier « %1 ». Il est trop volumineux (%2 Mo, %3 octets) ; l'éditeur ouvre les fichiers jusqu'à %4 Mo (%5 octets).</translation>
    </message>
</context>
<context>
    <name>EditCommands</name>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Rétablir</translation>
    </message>
    <message>
        <source>C&amp;ut</source>
        <translation>Co&amp;uper</translation>
    </message>
    <message>
        <source>C&amp;opy</source>
        <translation>C&amp;opier</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>Co&amp;ller</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>&amp;Tout sélectionner</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Supprimer</translation>
    </message>
    <message>
        <source>Undo the last action</source>
        <translation>Annuler la dernière action</translation>
    </message>
    <message>
        <source>Cut selected item</source>
        <translation>Couper la sélection</translation>
    </message>
    <message>
        <source>Copy selected item to clipboard</source>
        <translation>Copier la sélection dans le presse-papiers</translation>
    </message>
    <message>
        <source>Paste contents of clipboard</source>
        <translation>Coller le contenu du presse-papiers</translation>
    </message>
    <message>
        <source>Delete selected text</source>
        <translation>Supprimer le texte sélectionné</translation>
    </message>
</context>
<context>
    <name>Editor</name>
    <message>
        <source>The text holds characters that this document's 8-bit code page cannot hold; the document is unchanged.</source>
        <translation>Le texte contient des caractères que la page de codes 8 bits de ce document ne peut pas représenter ; le document n'a pas été modifié.</translation>
    </message>
    <message>
        <source>Not enough memory to open a file of %1 bytes</source>
        <translation>Mémoire insuffisante pour ouvrir un fichier de %1 octets</translation>
    </message>
</context>
<context>
    <name>EditorSearch</name>
    <message>
        <source>Invalid regular expression: %1</source>
        <translation>Expression régulière non valide : %1</translation>
    </message>
    <message>
        <source>The replacement holds characters that this document's 8-bit code page cannot hold.</source>
        <translation>Le remplacement contient des caractères que la page de codes 8 bits de ce document ne peut pas représenter.</translation>
    </message>
</context>
<context>
    <name>EmmetCommands</name>
    <message>
        <source>Expand Emmet Abbre&amp;viation</source>
        <translation>Développer l'abré&amp;viation Emmet</translation>
    </message>
    <message>
        <source>&amp;Wrap with Emmet Abbreviation...</source>
        <translation>&amp;Entourer d'une abréviation Emmet...</translation>
    </message>
    <message>
        <source>The abbreviation "%1" cannot be expanded: %2</source>
        <translation>L'abréviation « %1 » ne peut pas être développée : %2</translation>
    </message>
    <message>
        <source>Wrap with Emmet Abbreviation</source>
        <translation>Entourer d'une abréviation Emmet</translation>
    </message>
    <message>
        <source>Abbreviation:</source>
        <translation>Abréviation :</translation>
    </message>
    <message>
        <source>Emmet cannot be started: %1</source>
        <translation>Emmet ne peut pas être démarré : %1</translation>
    </message>
</context>
<context>
    <name>ExPanel</name>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>FileDialog</name>
    <message>
        <source>Folder</source>
        <translation>Dossier</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Inconnu</translation>
    </message>
</context>
<context>
    <name>FileExplorer</name>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Are you sure to delete this file?</source>
        <translation>Voulez-vous vraiment supprimer ce fichier ?</translation>
    </message>
    <message>
        <source>Cannot delete file "%1". %2</source>
        <translation>Impossible de supprimer le fichier « %1 ». %2</translation>
    </message>
</context>
<context>
    <name>FileReplacer</name>
    <message>
        <source>The replacement holds characters (%1) that the file's 8-bit code page cannot hold; the file is unchanged.</source>
        <translation>Le remplacement contient des caractères (%1) que la page de codes 8 bits du fichier ne peut pas représenter ; le fichier n'a pas été modifié.</translation>
    </message>
    <message>
        <source>Cannot open %1: %2</source>
        <translation>Impossible d'ouvrir %1 : %2</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>Impossible de lire %1 : %2</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1 : %2</translation>
    </message>
    <message>
        <source>%1

Files before it in the list have been processed; it and the files after it are unchanged.</source>
        <translation>%1

Les fichiers qui le précèdent dans la liste ont été traités ; celui-ci et les suivants n'ont pas été modifiés.</translation>
    </message>
    <message>
        <source>%1 is a symbolic link to a file outside its folder (%2). It is not followed.</source>
        <translation>%1 est un lien symbolique vers un fichier situé hors de son dossier (%2). Il n'est pas suivi.</translation>
    </message>
    <message>
        <source>%1 is not a regular file.</source>
        <translation>%1 n'est pas un fichier ordinaire.</translation>
    </message>
</context>
<context>
    <name>GoToSymbolBox</name>
    <message>
        <source>Type a part of the name</source>
        <translation>Tapez une partie du nom</translation>
    </message>
</context>
<context>
    <name>HtmlTools</name>
    <message>
        <source>Chec&amp;k and Correct Using HTML TIDY</source>
        <translation>&amp;Vérifier et corriger avec HTML TIDY</translation>
    </message>
    <message>
        <source>Compress HTML</source>
        <translation>Compresser le HTML</translation>
    </message>
    <message>
        <source>PHP Manual</source>
        <translation>Manuel PHP</translation>
    </message>
</context>
<context>
    <name>LiveCheckRun</name>
    <message>
        <source>The PHP engine did not finish the check in time.</source>
        <translation>Le moteur PHP n'a pas terminé la vérification à temps.</translation>
    </message>
    <message>
        <source>The PHP engine cannot be started (%1): %2</source>
        <translation>Le moteur PHP ne peut pas être lancé (%1) : %2</translation>
    </message>
    <message>
        <source>The PHP engine ended before it finished the check.</source>
        <translation>Le moteur PHP s'est arrêté avant d'avoir terminé la vérification.</translation>
    </message>
</context>
<context>
    <name>MacroCommands</name>
    <message>
        <source>"%1" cannot be a macro name: macros are saved in the macros folder, and a name with "/" or a name "." or ".." would leave it.</source>
        <translation>« %1 » ne peut pas être le nom d'une macro : les macros sont enregistrées dans le dossier des macros, et un nom contenant « / », ou le nom « . » ou « .. », en sortirait.</translation>
    </message>
    <message>
        <source>Play current macro</source>
        <translation>Lire la macro courante</translation>
    </message>
    <message>
        <source>Pause/Resume macro</source>
        <translation>Suspendre/reprendre la macro</translation>
    </message>
    <message>
        <source>Stop macro</source>
        <translation>Arrêter la macro</translation>
    </message>
    <message>
        <source>Record Macro</source>
        <translation>Enregistrer une macro</translation>
    </message>
    <message>
        <source>Select Speed</source>
        <translation>Choisir la vitesse</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normale</translation>
    </message>
    <message>
        <source>Real Time</source>
        <translation>Temps réel</translation>
    </message>
    <message>
        <source>Very fast</source>
        <translation>Très rapide</translation>
    </message>
    <message>
        <source>&amp;Load Macro</source>
        <translation>&amp;Charger une macro</translation>
    </message>
    <message>
        <source>&amp;Record New Macro</source>
        <translation>&amp;Enregistrer une nouvelle macro</translation>
    </message>
    <message>
        <source>&amp;Play Macro</source>
        <translation>&amp;Lire la macro</translation>
    </message>
    <message>
        <source>Macro is empty</source>
        <translation>La macro est vide</translation>
    </message>
    <message>
        <source>Still recording... Press Stop...</source>
        <translation>Enregistrement en cours... Appuyez sur Arrêter...</translation>
    </message>
    <message>
        <source>Save Macro</source>
        <translation>Enregistrer la macro</translation>
    </message>
    <message>
        <source>Enter name</source>
        <translation>Entrez un nom</translation>
    </message>
    <message>
        <source>Replace existing macro </source>
        <translation>Remplacer la macro existante </translation>
    </message>
    <message>
        <source>This window is not available.</source>
        <translation>Cette fenêtre n'est pas disponible.</translation>
    </message>
    <message>
        <source>Ready...</source>
        <translation>Prêt...</translation>
    </message>
    <message>
        <source>Recording...</source>
        <translation>Enregistrement...</translation>
    </message>
    <message>
        <source>Paused...</source>
        <translation>En pause...</translation>
    </message>
    <message>
        <source>Playing...</source>
        <translation>Lecture...</translation>
    </message>
</context>
<context>
    <name>PhpCommands</name>
    <message>
        <source>Check &amp;&amp; Preview PHP</source>
        <translation>Vérifier &amp;&amp; prévisualiser le PHP</translation>
    </message>
    <message>
        <source>Check PHP Syntax</source>
        <translation>Vérifier la syntaxe PHP</translation>
    </message>
    <message>
        <source>Run PHP</source>
        <translation>Exécuter le PHP</translation>
    </message>
    <message>
        <source>Preview HTML in Internal Browser</source>
        <translation>Prévisualiser le HTML dans le navigateur interne</translation>
    </message>
    <message>
        <source>Publish and Preview</source>
        <translation>Publier et prévisualiser</translation>
    </message>
    <message>
        <source>Preview HTML In Internet Explorer</source>
        <translation>Prévisualiser le HTML dans le navigateur web</translation>
    </message>
    <message>
        <source>Publish And Preview</source>
        <translation>Publier et prévisualiser</translation>
    </message>
    <message>
        <source>Preview HTML In Internal Browser</source>
        <translation>Prévisualiser le HTML dans le navigateur interne</translation>
    </message>
    <message>
        <source>No PHP errors found</source>
        <translation>Aucune erreur PHP trouvée</translation>
    </message>
    <message>
        <source>The default web browser cannot be started for %1.</source>
        <translation>Le navigateur web par défaut ne peut pas être lancé pour %1.</translation>
    </message>
    <message>
        <source>Cannot open file "%1". %2</source>
        <translation>Impossible d'ouvrir le fichier « %1 ». %2</translation>
    </message>
    <message>
        <source>Cannot read file "%1". %2</source>
        <translation>Impossible de lire le fichier « %1 ». %2</translation>
    </message>
    <message>
        <source>PHP</source>
        <translation>PHP</translation>
    </message>
    <message>
        <source>Running the PHP script...</source>
        <translation>Exécution du script PHP...</translation>
    </message>
    <message>
        <source>The PHP engine could not compile the script and gave no reason.</source>
        <translation>Le moteur PHP n'a pas pu compiler le script et n'a donné aucune raison.</translation>
    </message>
</context>
<context>
    <name>PhpEngine</name>
    <message>
        <source>The PHP engine cannot be started (%1): %2</source>
        <translation>Le moteur PHP ne peut pas être lancé (%1) : %2</translation>
    </message>
    <message>
        <source>A PHP script is already running.</source>
        <translation>Un script PHP est déjà en cours d'exécution.</translation>
    </message>
    <message>
        <source>Script stopped by the user</source>
        <translation>Script arrêté par l'utilisateur</translation>
    </message>
    <message>
        <source>Maximum execution time of 1 second exceeded</source>
        <translation>Durée maximale d'exécution de 1 seconde dépassée</translation>
    </message>
    <message>
        <source>Maximum execution time of %1 seconds exceeded</source>
        <translation>Durée maximale d'exécution de %1 secondes dépassée</translation>
    </message>
    <message>
        <source>Output limit exceeded</source>
        <translation>Limite de sortie dépassée</translation>
    </message>
</context>
<context>
    <name>PhpEngineReport</name>
    <message>
        <source>The PHP engine failed: %1.</source>
        <translation>Le moteur PHP a échoué : %1.</translation>
    </message>
    <message>
        <source>The PHP engine stopped unexpectedly (signal %1%2) before the script finished.</source>
        <translation>Le moteur PHP s'est arrêté de façon inattendue (signal %1%2) avant la fin du script.</translation>
    </message>
    <message>
        <source>The PHP engine ended without finishing the script (exit code %1).</source>
        <translation>Le moteur PHP s'est terminé sans achever le script (code de sortie %1).</translation>
    </message>
</context>
<context>
    <name>PhpErrorReader</name>
    <message>
        <source>'%1' is not a valid integer value</source>
        <translation>« %1 » n'est pas un nombre entier valide</translation>
    </message>
</context>
<context>
    <name>PhpNavigation</name>
    <message>
        <source>Show/Hide Symbols</source>
        <translation>Afficher/masquer les symboles</translation>
    </message>
    <message>
        <source>Go to S&amp;ymbol...</source>
        <translation>Aller au s&amp;ymbole...</translation>
    </message>
    <message>
        <source>Go to &amp;Definition</source>
        <translation>Aller à la &amp;définition</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>&amp;Retour</translation>
    </message>
    <message>
        <source>Find &amp;References</source>
        <translation>Chercher les &amp;références</translation>
    </message>
    <message>
        <source>No declaration of %1 is known in the project</source>
        <translation>Aucune déclaration de %1 n'est connue dans le projet</translation>
    </message>
    <message>
        <source>No declaration of %1 is known yet: the project is being indexed</source>
        <translation>Aucune déclaration de %1 n'est encore connue : le projet est en cours d'indexation</translation>
    </message>
    <message>
        <source>Put the caret on a name of a function, class, constant, method or property</source>
        <translation>Placez le curseur sur le nom d'une fonction, d'une classe, d'une constante, d'une méthode ou d'une propriété</translation>
    </message>
    <message>
        <source>Save the document first: its folder is the project searched</source>
        <translation>Enregistrez d'abord le document : son dossier est le projet parcouru</translation>
    </message>
</context>
<context>
    <name>PhpProjectIndex</name>
    <message>
        <source>The PHP engine cannot be started (%1): it is missing or cannot be run.</source>
        <translation>Le moteur PHP ne peut pas être lancé (%1) : il est absent ou ne peut pas être exécuté.</translation>
    </message>
    <message>
        <source>The engine did not answer for this file.</source>
        <translation>Le moteur n'a pas répondu pour ce fichier.</translation>
    </message>
    <message>
        <source>The file is too large to be indexed.</source>
        <translation>Le fichier est trop volumineux pour être indexé.</translation>
    </message>
</context>
<context>
    <name>PhpSymbolReader</name>
    <message>
        <source>The PHP engine cannot be started (%1): %2</source>
        <translation>Le moteur PHP ne peut pas être lancé (%1) : %2</translation>
    </message>
    <message>
        <source>The PHP engine could not read the declarations: %1</source>
        <translation>Le moteur PHP n'a pas pu lire les déclarations : %1</translation>
    </message>
    <message>
        <source>The PHP engine ended before it had read the declarations.</source>
        <translation>Le moteur PHP s'est arrêté avant d'avoir lu les déclarations.</translation>
    </message>
</context>
<context>
    <name>Preferences</name>
    <message>
        <source>Preferences</source>
        <translation>Préférences</translation>
    </message>
    <message>
        <source>&amp;Auto Correct</source>
        <translation>Correction a&amp;utomatique</translation>
    </message>
</context>
<context>
    <name>PreviewFollower</name>
    <message>
        <source>Refresh Preview on Save</source>
        <translation>Actualiser l'aperçu à chaque enregistrement</translation>
    </message>
</context>
<context>
    <name>PublishServer</name>
    <message>
        <source>Nothing answers at %1, and PHP's built-in web server cannot be started there: the php command is not installed.</source>
        <translation>Rien ne répond à %1, et le serveur web intégré de PHP ne peut pas y être lancé : la commande php n'est pas installée.</translation>
    </message>
    <message>
        <source>it did not answer</source>
        <translation>il n'a pas répondu</translation>
    </message>
    <message>
        <source>Nothing answers at %1, and PHP's built-in web server could not be started there (%2).
Choose a publish address with a free port above 1024 in the preferences, or start a web server.</source>
        <translation>Rien ne répond à %1, et le serveur web intégré de PHP n'a pas pu y être lancé (%2).
Choisissez dans les préférences une adresse de publication avec un port libre au-dessus de 1024, ou lancez un serveur web.</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>'%1' is not a valid integer value</source>
        <translation>« %1 » n'est pas un nombre entier valide</translation>
    </message>
    <message>
        <source>The dictionary "%1" cannot be read: %2: %3</source>
        <translation>Le dictionnaire « %1 » ne peut pas être lu : %2 : %3</translation>
    </message>
</context>
<context>
    <name>RecoveryStore</name>
    <message>
        <source>Cannot write file "%1" safely: no copy of its content can be kept in "%2". %3</source>
        <translation>Impossible d'écrire le fichier « %1 » en toute sécurité : aucune copie de son contenu ne peut être gardée dans « %2 ». %3</translation>
    </message>
    <message>
        <source>The copies of files kept while saving cannot be read in "%1". %2</source>
        <translation>Les copies de fichiers gardées pendant l'enregistrement ne peuvent pas être lues dans « %1 ». %2</translation>
    </message>
</context>
<context>
    <name>ReferencesWindow</name>
    <message>
        <source>References</source>
        <translation>Références</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Ligne</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Texte</translation>
    </message>
    <message>
        <source>References: %1</source>
        <translation>Références : %1</translation>
    </message>
    <message>
        <source>Searching %1 ...</source>
        <translation>Recherche de %1 ...</translation>
    </message>
    <message>
        <source>No uses of %1 in %2</source>
        <translation>Aucune utilisation de %1 dans %2</translation>
    </message>
    <message numerus="yes">
        <source>%n use(s) of %1</source>
        <translation>
            <numerusform>%n utilisation de %1</numerusform>
            <numerusform>%n utilisations de %1</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RegistryStore</name>
    <message>
        <source>'%1' is not a valid settings key</source>
        <translation>« %1 » n'est pas une clé de réglages valide</translation>
    </message>
    <message>
        <source>Could not write the settings file "%1": %2</source>
        <translation>Impossible d'écrire le fichier de réglages « %1 » : %2</translation>
    </message>
    <message>
        <source>Could not keep the damaged settings file "%1" as "%2"; nothing was written.</source>
        <translation>Impossible de garder le fichier de réglages endommagé « %1 » sous le nom « %2 » ; rien n'a été écrit.</translation>
    </message>
    <message>
        <source>line %1 is not understood</source>
        <translation>la ligne %1 n'est pas comprise</translation>
    </message>
    <message>
        <source>lines %1 are not understood</source>
        <translation>les lignes %1 ne sont pas comprises</translation>
    </message>
    <message>
        <source>another instance of the program is writing it</source>
        <translation>une autre instance du programme est en train de l'écrire</translation>
    </message>
    <message>
        <source>its lock file cannot be made</source>
        <translation>son fichier de verrou ne peut pas être créé</translation>
    </message>
    <message>
        <source>it is %1 MB, larger than a settings file can be</source>
        <translation>il fait %1 Mo, plus qu'un fichier de réglages ne peut en faire</translation>
    </message>
    <message>
        <source>The settings file "%1" could not be read (%2); the settings start empty and the file will be kept as "%3".</source>
        <translation>Le fichier de réglages « %1 » n'a pas pu être lu (%2) ; les réglages repartent à vide et le fichier sera gardé sous le nom « %3 ».</translation>
    </message>
    <message>
        <source>Parts of the settings file "%1" could not be read (%2); those lines are skipped and the file will be kept as "%3".</source>
        <translation>Des parties du fichier de réglages « %1 » n'ont pas pu être lues (%2) ; ces lignes sont ignorées et le fichier sera gardé sous le nom « %3 ».</translation>
    </message>
</context>
<context>
    <name>RunIndicator</name>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>SafeWrite</name>
    <message>
        <source>It is not a regular file.</source>
        <translation>Ce n'est pas un fichier ordinaire.</translation>
    </message>
    <message>
        <source>Cannot write file "%1". The file is read-only.</source>
        <translation>Impossible d'écrire le fichier « %1 ». Le fichier est en lecture seule.</translation>
    </message>
    <message>
        <source>Cannot write file "%1". %2</source>
        <translation>Impossible d'écrire le fichier « %1 ». %2</translation>
    </message>
</context>
<context>
    <name>SafeWrite::Private</name>
    <message>
        <source>The file cannot be put back as it was (%1); its content before this save is kept in "%2" and is put back when the program starts again.</source>
        <translation>Le fichier ne peut pas être remis dans son état d'origine (%1) ; son contenu d'avant cet enregistrement est gardé dans « %2 » et sera remis en place au prochain démarrage du programme.</translation>
    </message>
    <message>
        <source>Cannot write file "%1". %2</source>
        <translation>Impossible d'écrire le fichier « %1 ». %2</translation>
    </message>
    <message>
        <source>Cannot create file "%1". %2</source>
        <translation>Impossible de créer le fichier « %1 ». %2</translation>
    </message>
    <message>
        <source>It is a symbolic link, and the file it leads to stays as it is. Remove the link and try again.</source>
        <translation>C'est un lien symbolique, et le fichier vers lequel il pointe reste tel quel. Supprimez le lien et réessayez.</translation>
    </message>
    <message>
        <source>The file is also known under another name (a hard link), which would be written too. Remove it and try again.</source>
        <translation>Le fichier existe aussi sous un autre nom (un lien physique), qui serait écrit lui aussi. Supprimez ce lien et réessayez.</translation>
    </message>
    <message>
        <source>It was replaced while being opened. Try again.</source>
        <translation>Il a été remplacé pendant son ouverture. Réessayez.</translation>
    </message>
</context>
<context>
    <name>ScriptInstaller</name>
    <message>
        <source>This will setup Dorvane Counter into your site : </source>
        <translation>Ceci va installer Dorvane Counter dans votre site : </translation>
    </message>
    <message>
        <source>This will setup Dorvane gallery into your site : </source>
        <translation>Ceci va installer Dorvane gallery dans votre site : </translation>
    </message>
    <message>
        <source>The folder of your web server is not set (it is "%1"), so the script has nowhere to go.
Set its full path on the page "Publish Locally" of View &gt; Preferences.</source>
        <translation>Le dossier de votre serveur web n'est pas défini (il vaut « %1 »), le script n'a donc nulle part où aller.
Indiquez son chemin complet sur la page « Publication locale » de Affichage &gt; Préférences.</translation>
    </message>
    <message>
        <source>The address of your web server is not set.
Set it on the page "Publish Locally" of View &gt; Preferences.</source>
        <translation>L'adresse de votre serveur web n'est pas définie.
Indiquez-la sur la page « Publication locale » de Affichage &gt; Préférences.</translation>
    </message>
    <message>
        <source>"%1" is a symbolic link; the script is not installed through it.</source>
        <translation>« %1 » est un lien symbolique ; le script n'est pas installé à travers lui.</translation>
    </message>
    <message>
        <source>"%1" exists and is not a folder; the script is not installed.</source>
        <translation>« %1 » existe et n'est pas un dossier ; le script n'est pas installé.</translation>
    </message>
    <message>
        <source>The folder "%1" exists already.
Install the script into it? Its files of the same names are replaced.</source>
        <translation>Le dossier « %1 » existe déjà.
Y installer le script ? Ses fichiers de même nom seront remplacés.</translation>
    </message>
    <message>
        <source>The folder of your web server "%1" does not exist.
Create it, or set another in View &gt; Preferences.</source>
        <translation>Le dossier de votre serveur web « %1 » n'existe pas.
Créez-le, ou indiquez-en un autre dans Affichage &gt; Préférences.</translation>
    </message>
    <message>
        <source>Cannot create the folder "%1".</source>
        <translation>Impossible de créer le dossier « %1 ».</translation>
    </message>
</context>
<context>
    <name>SharedFile</name>
    <message>
        <source>Cannot read file "%1". It is a symbolic link; remove it and try again.</source>
        <translation>Impossible de lire le fichier « %1 ». C'est un lien symbolique ; supprimez-le et réessayez.</translation>
    </message>
    <message>
        <source>Cannot open file "%1". %2</source>
        <translation>Impossible d'ouvrir le fichier « %1 ». %2</translation>
    </message>
    <message>
        <source>Cannot read file "%1". It is not a regular file.</source>
        <translation>Impossible de lire le fichier « %1 ». Ce n'est pas un fichier ordinaire.</translation>
    </message>
    <message>
        <source>Cannot read file "%1". %2</source>
        <translation>Impossible de lire le fichier « %1 ». %2</translation>
    </message>
    <message>
        <source>Cannot write file "%1". Another instance of the program is writing it; try again.</source>
        <translation>Impossible d'écrire le fichier « %1 ». Une autre instance du programme est en train de l'écrire ; réessayez.</translation>
    </message>
    <message>
        <source>Cannot write file "%1". Its lock file "%2" cannot be made.</source>
        <translation>Impossible d'écrire le fichier « %1 ». Son fichier de verrou « %2 » ne peut pas être créé.</translation>
    </message>
</context>
<context>
    <name>SkinFile</name>
    <message>
        <source>Cannot open the skin file "%1". %2</source>
        <translation>Impossible d'ouvrir le fichier d'habillage « %1 ». %2</translation>
    </message>
    <message>
        <source>Cannot read the skin file "%1". %2</source>
        <translation>Impossible de lire le fichier d'habillage « %1 ». %2</translation>
    </message>
    <message>
        <source>"%1" is not a skin that Veltrano can use: line %2: %3</source>
        <translation>« %1 » n'est pas un habillage utilisable par Veltrano : ligne %2 : %3</translation>
    </message>
    <message>
        <source>"%1" is not a skin that Veltrano can use: %2</source>
        <translation>« %1 » n'est pas un habillage utilisable par Veltrano : %2</translation>
    </message>
    <message>
        <source>it is not a text file.</source>
        <translation>ce n'est pas un fichier texte.</translation>
    </message>
    <message>
        <source>a section name lacks its "]".</source>
        <translation>il manque le « ] » d'un nom de section.</translation>
    </message>
    <message>
        <source>it does not begin with the section [skin].</source>
        <translation>il ne commence pas par la section [skin].</translation>
    </message>
    <message>
        <source>the section [skin] comes twice.</source>
        <translation>la section [skin] apparaît deux fois.</translation>
    </message>
    <message>
        <source>"%1" is not a skin part.</source>
        <translation>« %1 » n'est pas une partie d'habillage.</translation>
    </message>
    <message>
        <source>a line is neither a section nor a name=value pair.</source>
        <translation>une ligne n'est ni une section ni une paire nom=valeur.</translation>
    </message>
    <message>
        <source>the format "%1" is not "%2".</source>
        <translation>le format « %1 » n'est pas « %2 ».</translation>
    </message>
    <message>
        <source>"%1" is not a property of a skin part.</source>
        <translation>« %1 » n'est pas une propriété d'une partie d'habillage.</translation>
    </message>
    <message>
        <source>the picture "%1" must be a file name beside the skin.</source>
        <translation>l'image « %1 » doit être un nom de fichier à côté de l'habillage.</translation>
    </message>
    <message>
        <source>the picture "%1" is missing.</source>
        <translation>l'image « %1 » est absente.</translation>
    </message>
    <message>
        <source>"%1" is not a colour.</source>
        <translation>« %1 » n'est pas une couleur.</translation>
    </message>
    <message>
        <source>the value "%1" holds characters a skin may not use.</source>
        <translation>la valeur « %1 » contient des caractères interdits dans un habillage.</translation>
    </message>
    <message>
        <source>the section [skin] has no line "format=%1".</source>
        <translation>la section [skin] n'a pas de ligne « format=%1 ».</translation>
    </message>
</context>
<context>
    <name>SkinMessage</name>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
</context>
<context>
    <name>Skins</name>
    <message>
        <source>Open file</source>
        <translation>Ouvrir un fichier</translation>
    </message>
    <message>
        <source>Load Skin</source>
        <translation>Charger un habillage</translation>
    </message>
    <message>
        <source>Load skin...</source>
        <translation>Charger un habillage...</translation>
    </message>
    <message>
        <source>Get More Skins</source>
        <translation>Obtenir d'autres habillages</translation>
    </message>
    <message>
        <source>Load stored skin</source>
        <translation>Charger l'habillage intégré</translation>
    </message>
    <message>
        <source>The built-in skin is used instead; load the skin again once it is mended.</source>
        <translation>L'habillage intégré est utilisé à la place ; chargez de nouveau l'habillage une fois réparé.</translation>
    </message>
    <message>
        <source>The default web browser cannot be started for %1.</source>
        <translation>Le navigateur web par défaut ne peut pas être lancé pour %1.</translation>
    </message>
</context>
<context>
    <name>SmallCommands</name>
    <message>
        <source>&amp;Go To Line</source>
        <translation>&amp;Aller à la ligne</translation>
    </message>
    <message>
        <source>To &amp;Upper Case</source>
        <translation>En &amp;majuscules</translation>
    </message>
    <message>
        <source>To &amp;Lower Case</source>
        <translation>En m&amp;inuscules</translation>
    </message>
    <message>
        <source>&amp;Insert File...</source>
        <translation>&amp;Insérer un fichier...</translation>
    </message>
    <message>
        <source>Go To Line</source>
        <translation>Aller à la ligne</translation>
    </message>
    <message>
        <source>Line :</source>
        <translation>Ligne :</translation>
    </message>
    <message>
        <source>Cannot open file "%1". %2</source>
        <translation>Impossible d'ouvrir le fichier « %1 ». %2</translation>
    </message>
    <message>
        <source>Cannot insert file "%1". It is not valid %2 text.</source>
        <translation>Impossible d'insérer le fichier « %1 ». Ce n'est pas du texte %2 valide.</translation>
    </message>
</context>
<context>
    <name>SnippetCommands</name>
    <message>
        <source>New HTML File</source>
        <translation>Nouveau fichier HTML</translation>
    </message>
    <message>
        <source>New PHP File</source>
        <translation>Nouveau fichier PHP</translation>
    </message>
    <message>
        <source>Create a new HTML file</source>
        <translation>Créer un nouveau fichier HTML</translation>
    </message>
    <message>
        <source>Create a new PHP file</source>
        <translation>Créer un nouveau fichier PHP</translation>
    </message>
</context>
<context>
    <name>SpellChecker</name>
    <message>
        <source>No dictionary is loaded.</source>
        <translation>Aucun dictionnaire n'est chargé.</translation>
    </message>
    <message>
        <source>Cannot create the folder %1.</source>
        <translation>Impossible de créer le dossier %1.</translation>
    </message>
    <message>
        <source>"%1" counts as correct until Veltrano ends, but the user dictionary could not be saved:
%2</source>
        <translation>« %1 » est considéré comme correct jusqu'à la fermeture de Veltrano, mais le dictionnaire de l'utilisateur n'a pas pu être enregistré :
%2</translation>
    </message>
</context>
<context>
    <name>SpellCommands</name>
    <message>
        <source>&amp;Check Spell</source>
        <translation>&amp;Vérifier l'orthographe</translation>
    </message>
    <message>
        <source>&amp;Suggestions</source>
        <translation>&amp;Suggestions</translation>
    </message>
    <message>
        <source>Add To Dictionary</source>
        <translation>Ajouter au dictionnaire</translation>
    </message>
    <message>
        <source>(No Suggestions)</source>
        <translation>(Aucune suggestion)</translation>
    </message>
    <message>
        <source>No spelling dictionary is loaded. Install a Hunspell dictionary (such as the package hunspell-en-us) or choose one in the preferences.</source>
        <translation>Aucun dictionnaire orthographique n'est chargé. Installez un dictionnaire Hunspell (comme le paquet hunspell-en-us) ou choisissez-en un dans les préférences.</translation>
    </message>
    <message>
        <source>No selection available</source>
        <translation>Aucune sélection</translation>
    </message>
    <message>
        <source>Please select ONE word</source>
        <translation>Veuillez sélectionner UN seul mot</translation>
    </message>
    <message>
        <source>Spell check complete</source>
        <translation>Vérification orthographique terminée</translation>
    </message>
</context>
<context>
    <name>TAboutForm</name>
    <message>
        <source>About Veltrano</source>
        <translation>À propos de Veltrano</translation>
    </message>
    <message>
        <source>Veltrano

An editor for web pages and PHP scripts.
Version %1

Built with Qt %2 and QScintilla.

Free software under the GNU General Public License, version 3 or later
(GPL-3.0-or-later). It comes with no warranty.</source>
        <translation>Veltrano

Un éditeur de pages web et de scripts PHP.
Version %1

Construit avec Qt %2 et QScintilla.

Logiciel libre sous la licence publique générale GNU, version 3 ou ultérieure
(GPL-3.0-or-later). Il est fourni sans aucune garantie.</translation>
    </message>
</context>
<context>
    <name>TAsSoundInfo</name>
    <message>
        <source>Sound files cannot be played: %1</source>
        <translation>Les fichiers son ne peuvent pas être lus : %1</translation>
    </message>
</context>
<context>
    <name>TConfirmReplaceDialog</name>
    <message>
        <source>Confirm replace</source>
        <translation>Confirmer le remplacement</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Oui</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Non</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Yes to &amp;all</source>
        <translation>Oui pour &amp;tous</translation>
    </message>
    <message>
        <source>Replace this occurence of "%1"?</source>
        <translation>Remplacer cette occurrence de « %1 » ?</translation>
    </message>
</context>
<context>
    <name>TFifform</name>
    <message>
        <source>All Supported Types</source>
        <translation>Tous les types pris en charge</translation>
    </message>
    <message>
        <source>HTML Files (*.htm;*.html)</source>
        <translation>Fichiers HTML (*.htm;*.html)</translation>
    </message>
    <message>
        <source>PHP Files (*.php;*.php3;*.php4)</source>
        <translation>Fichiers PHP (*.php;*.php3;*.php4)</translation>
    </message>
    <message>
        <source>Text Files (*.txt)</source>
        <translation>Fichiers texte (*.txt)</translation>
    </message>
    <message>
        <source>SQL Files (*.sql)</source>
        <translation>Fichiers SQL (*.sql)</translation>
    </message>
    <message>
        <source>JavaScript Files(*.js)</source>
        <translation>Fichiers JavaScript (*.js)</translation>
    </message>
    <message>
        <source>All Files</source>
        <translation>Tous les fichiers</translation>
    </message>
    <message>
        <source>Find/Replace In All Files</source>
        <translation>Rechercher/remplacer dans tous les fichiers</translation>
    </message>
    <message>
        <source>Find/Replace &amp;In Files</source>
        <translation>Rechercher/remplacer dans les &amp;fichiers</translation>
    </message>
    <message>
        <source>Ignore Case</source>
        <translation>Ignorer la casse</translation>
    </message>
    <message>
        <source>Add To File Search List &gt;&gt;</source>
        <translation>Ajouter à la liste de recherche &gt;&gt;</translation>
    </message>
    <message>
        <source>&lt;&lt; Remove From File Search List</source>
        <translation>&lt;&lt; Retirer de la liste de recherche</translation>
    </message>
    <message>
        <source>Replace All</source>
        <translation>Tout remplacer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Find :</source>
        <translation>Rechercher :</translation>
    </message>
    <message>
        <source>Replace with:</source>
        <translation>Remplacer par :</translation>
    </message>
    <message>
        <source>Replacing in the listed files...</source>
        <translation>Remplacement dans les fichiers de la liste...</translation>
    </message>
    <message>
        <source>Stopped after %1 of %2 files; the files processed so far keep their changes.</source>
        <translation>Arrêté après %1 fichiers sur %2 ; les fichiers déjà traités gardent leurs modifications.</translation>
    </message>
    <message>
        <source>Left unchanged, because the replacement holds characters that their 8-bit code page cannot hold:
%1</source>
        <translation>Laissés inchangés, car le remplacement contient des caractères que leur page de codes 8 bits ne peut pas représenter :
%1</translation>
    </message>
    <message>
        <source>Files have been processed, except these, left unchanged because the replacement holds characters that their 8-bit code page cannot hold:
%1</source>
        <translation>Les fichiers ont été traités, sauf ceux-ci, laissés inchangés car le remplacement contient des caractères que leur page de codes 8 bits ne peut pas représenter :
%1</translation>
    </message>
    <message>
        <source>Files have been successfully processed</source>
        <translation>Les fichiers ont été traités avec succès</translation>
    </message>
    <message>
        <source>The listed file does not hold the text to find; it was not changed.</source>
        <translation>Le fichier de la liste ne contient pas le texte à rechercher ; il n'a pas été modifié.</translation>
    </message>
    <message>
        <source>None of the %1 listed files holds the text to find; no file was changed.</source>
        <translation>Aucun des %1 fichiers de la liste ne contient le texte à rechercher ; aucun fichier n'a été modifié.</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Édition</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Affichage</translation>
    </message>
    <message>
        <source>H&amp;TML</source>
        <translation>H&amp;TML</translation>
    </message>
    <message>
        <source>&amp;PHP</source>
        <translation>&amp;PHP</translation>
    </message>
    <message>
        <source>&amp;MySQL</source>
        <translation>&amp;MySQL</translation>
    </message>
    <message>
        <source>&amp;Run</source>
        <translation>E&amp;xécution</translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation>&amp;Outils</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>Main tool bar</source>
        <translation>Barre d'outils principale</translation>
    </message>
    <message>
        <source>Bookmarks and PHP tool bar</source>
        <translation>Barre des signets et du PHP</translation>
    </message>
    <message>
        <source>Editor</source>
        <translation>Éditeur</translation>
    </message>
    <message>
        <source>Browser</source>
        <translation>Navigateur</translation>
    </message>
    <message>
        <source>Tool Panel</source>
        <translation>Panneau d'outils</translation>
    </message>
    <message>
        <source>File Explorer</source>
        <translation>Explorateur de fichiers</translation>
    </message>
    <message>
        <source>Macros</source>
        <translation>Macros</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Nouveau</translation>
    </message>
    <message>
        <source>New &amp;From Clipboard</source>
        <translation>Nouveau depuis le &amp;presse-papiers</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>&amp;Ouvrir...</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Enregistrer</translation>
    </message>
    <message>
        <source>&amp;Save As</source>
        <translation>Enregistrer &amp;sous</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>Create a new file</source>
        <translation>Créer un nouveau fichier</translation>
    </message>
    <message>
        <source>Open a file...</source>
        <translation>Ouvrir un fichier...</translation>
    </message>
    <message>
        <source>Save current file</source>
        <translation>Enregistrer le fichier courant</translation>
    </message>
    <message>
        <source>Show/Hide Tool Panel</source>
        <translation>Afficher/masquer le panneau d'outils</translation>
    </message>
    <message>
        <source>Show/Hide Macros Panel</source>
        <translation>Afficher/masquer le panneau des macros</translation>
    </message>
    <message>
        <source>Show/Hide File Explorer &amp;&amp; Macros</source>
        <translation>Afficher/masquer l'explorateur de fichiers &amp;&amp; les macros</translation>
    </message>
    <message>
        <source>Cannot open file "%1". %2</source>
        <translation>Impossible d'ouvrir le fichier « %1 ». %2</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Modifié</translation>
    </message>
    <message>
        <source>Symbols</source>
        <translation>Symboles</translation>
    </message>
</context>
<context>
    <name>TPrefform</name>
    <message>
        <source>Veltrano Preferences</source>
        <translation>Préférences de Veltrano</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Général</translation>
    </message>
    <message>
        <source>Highlight</source>
        <translation>Coloration</translation>
    </message>
    <message>
        <source>File Types</source>
        <translation>Types de fichiers</translation>
    </message>
    <message>
        <source>Publish Locally</source>
        <translation>Publication locale</translation>
    </message>
    <message>
        <source>Auto Correction</source>
        <translation>Correction automatique</translation>
    </message>
    <message>
        <source>Spell Check</source>
        <translation>Orthographe</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source> Show line numbers</source>
        <translation> Afficher les numéros de ligne</translation>
    </message>
    <message>
        <source>Always Backup work into a '.BAK' file</source>
        <translation>Toujours sauvegarder le travail dans un fichier '.BAK'</translation>
    </message>
    <message>
        <source>Insert ';' when inserting PHP functions</source>
        <translation>Insérer ';' lors de l'insertion de fonctions PHP</translation>
    </message>
    <message>
        <source>Font Name :</source>
        <translation>Police :</translation>
    </message>
    <message>
        <source>Font Size :</source>
        <translation>Taille de police :</translation>
    </message>
    <message>
        <source>Font Color :</source>
        <translation>Couleur de police :</translation>
    </message>
    <message>
        <source>Background :</source>
        <translation>Arrière-plan :</translation>
    </message>
    <message>
        <source>Gutter :</source>
        <translation>Marge :</translation>
    </message>
    <message>
        <source>Unicode Language :</source>
        <translation>Langue Unicode :</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Gras</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Italique</translation>
    </message>
    <message>
        <source>Underlined</source>
        <translation>Souligné</translation>
    </message>
    <message>
        <source>Highlighter :</source>
        <translation>Coloration :</translation>
    </message>
    <message>
        <source>Attributes :</source>
        <translation>Attributs :</translation>
    </message>
    <message>
        <source>Foreground Color :</source>
        <translation>Couleur du texte :</translation>
    </message>
    <message>
        <source>Background Color :</source>
        <translation>Couleur d'arrière-plan :</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Style</translation>
    </message>
    <message>
        <source>Use Dorvane Veltrano as a default viewer for the following file types :</source>
        <translation>Utiliser Dorvane Veltrano comme programme par défaut pour les types de fichiers suivants :</translation>
    </message>
    <message>
        <source>Preview pages into your PHP path without publishing</source>
        <translation>Prévisualiser les pages dans votre dossier PHP sans les publier</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Path :</source>
        <translation>Chemin :</translation>
    </message>
    <message>
        <source>Please, do specify the path to your PHP server :</source>
        <translation>Indiquez le chemin de votre serveur PHP :</translation>
    </message>
    <message>
        <source>Please leave the trailing slash '/' at the end.</source>
        <translation>Laissez la barre oblique '/' à la fin.</translation>
    </message>
    <message>
        <source>Please do specify the adequate URL to your PHP server :</source>
        <translation>Indiquez l'URL de votre serveur PHP :</translation>
    </message>
    <message>
        <source>URL :</source>
        <translation>URL :</translation>
    </message>
    <message>
        <source>Stop PHP scripts after (seconds, 0 for never) :</source>
        <translation>Arrêter les scripts PHP après (secondes, 0 pour jamais) :</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Activée</translation>
    </message>
    <message>
        <source>Ignore Case</source>
        <translation>Ignorer la casse</translation>
    </message>
    <message>
        <source>Maintain Case</source>
        <translation>Conserver la casse</translation>
    </message>
    <message>
        <source>Correct On MouseDown</source>
        <translation>Corriger au clic de la souris</translation>
    </message>
    <message>
        <source>Play Sound on Correction</source>
        <translation>Jouer un son à chaque correction</translation>
    </message>
    <message>
        <source>Play sound on auto-correction.</source>
        <translation>Jouer un son à chaque correction automatique.</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>&amp;Beep</source>
        <translation>&amp;Bip</translation>
    </message>
    <message>
        <source>Filename:</source>
        <translation>Nom de fichier :</translation>
    </message>
    <message>
        <source>&amp;...</source>
        <translation>&amp;...</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Type :</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Ajouter</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Supprimer</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Édition</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>Correction</source>
        <translation>Correction</translation>
    </message>
    <message>
        <source>Enable Automatic Spell Checking</source>
        <translation>Activer la vérification orthographique automatique</translation>
    </message>
    <message>
        <source>Dictionary To Use :</source>
        <translation>Dictionnaire à utiliser :</translation>
    </message>
    <message>
        <source>The font size must be at least 1.</source>
        <translation>La taille de police doit être d'au moins 1.</translation>
    </message>
    <message>
        <source>Please give the path to your PHP server's folder; it cannot be empty.</source>
        <translation>Indiquez le chemin du dossier de votre serveur PHP ; il ne peut pas être vide.</translation>
    </message>
    <message>
        <source>Please give the URL of your PHP server; it cannot be empty.</source>
        <translation>Indiquez l'URL de votre serveur PHP ; elle ne peut pas être vide.</translation>
    </message>
    <message>
        <source>Open Sound...</source>
        <translation>Ouvrir un son...</translation>
    </message>
    <message>
        <source>Sound Files (*.wav *.wave)</source>
        <translation>Fichiers son (*.wav *.wave)</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>Add...</source>
        <translation>Ajouter...</translation>
    </message>
    <message>
        <source>Original:</source>
        <translation>Original :</translation>
    </message>
    <message>
        <source>Correction:</source>
        <translation>Correction :</translation>
    </message>
    <message>
        <source>The text to be replaced cannot be empty.</source>
        <translation>Le texte à remplacer ne peut pas être vide.</translation>
    </message>
    <message>
        <source>Please select an item before executing this command!</source>
        <translation>Veuillez sélectionner un élément avant d'exécuter cette commande !</translation>
    </message>
    <message>
        <source>Edit...</source>
        <translation>Modifier...</translation>
    </message>
    <message>
        <source>The correction cannot be empty.</source>
        <translation>La correction ne peut pas être vide.</translation>
    </message>
    <message>
        <source>(no dictionary found)</source>
        <translation>(aucun dictionnaire trouvé)</translation>
    </message>
    <message>
        <source>Check PHP while typing</source>
        <translation>Vérifier le PHP pendant la saisie</translation>
    </message>
</context>
<context>
    <name>TRecorder</name>
    <message>
        <source>Recorder: NotReady to record.</source>
        <translation>Enregistreur : pas prêt à enregistrer.</translation>
    </message>
    <message>
        <source>JournalHook cannot be created</source>
        <translation>Le JournalHook ne peut pas être créé</translation>
    </message>
    <message>
        <source>Recorder: Not ready to play.</source>
        <translation>Enregistreur : pas prêt pour la lecture.</translation>
    </message>
    <message>
        <source>Recorder: Nothing to play</source>
        <translation>Enregistreur : rien à lire</translation>
    </message>
    <message>
        <source>Playback hook cannot be created</source>
        <translation>Le crochet de lecture ne peut pas être créé</translation>
    </message>
    <message>
        <source>Cannot open file "%1". %2</source>
        <translation>Impossible d'ouvrir le fichier « %1 ». %2</translation>
    </message>
    <message>
        <source>Cannot read file "%1". %2</source>
        <translation>Impossible de lire le fichier « %1 ». %2</translation>
    </message>
</context>
<context>
    <name>TRunfirstform</name>
    <message>
        <source>Run First</source>
        <translation>Exécuter d'abord</translation>
    </message>
    <message>
        <source>File to run first :</source>
        <translation>Fichier à exécuter d'abord :</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>TToolForm</name>
    <message>
        <source>Find / Replace</source>
        <translation>Rechercher / remplacer</translation>
    </message>
    <message>
        <source>C&amp;ase sensitivity</source>
        <translation>Respecter la c&amp;asse</translation>
    </message>
    <message>
        <source>&amp;Whole words only</source>
        <translation>&amp;Mots entiers uniquement</translation>
    </message>
    <message>
        <source>&amp;Selected text only</source>
        <translation>Texte &amp;sélectionné uniquement</translation>
    </message>
    <message>
        <source>Search For Regex Expression </source>
        <translation>Rechercher une expression régulière </translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>Direction</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Suivant</translation>
    </message>
    <message>
        <source>Backward</source>
        <translation>Vers l'arrière</translation>
    </message>
    <message>
        <source>&amp;Find</source>
        <translation>&amp;Rechercher</translation>
    </message>
    <message>
        <source>&amp;Replace</source>
        <translation>Rem&amp;placer</translation>
    </message>
    <message>
        <source>Replace &amp;All</source>
        <translation>&amp;Tout remplacer</translation>
    </message>
    <message>
        <source>Search text :</source>
        <translation>Texte à rechercher :</translation>
    </message>
    <message>
        <source>Replace with :</source>
        <translation>Remplacer par :</translation>
    </message>
    <message>
        <source>&amp;Find Replace</source>
        <translation>&amp;Rechercher/remplacer</translation>
    </message>
    <message>
        <source>Find/Replace</source>
        <translation>Rechercher/remplacer</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>Couldn't find %1 in %2</source>
        <translation>%1 introuvable dans %2</translation>
    </message>
</context>
<context>
    <name>Thcform</name>
    <message>
        <source>HTML COMPRESS</source>
        <translation>COMPRESSION HTML</translation>
    </message>
    <message>
        <source>Delete Comments</source>
        <translation>Supprimer les commentaires</translation>
    </message>
    <message>
        <source>Delete empty lines</source>
        <translation>Supprimer les lignes vides</translation>
    </message>
    <message>
        <source>Delete "Non-Sense" spaces</source>
        <translation>Supprimer les espaces « inutiles »</translation>
    </message>
    <message>
        <source>Delete Alt</source>
        <translation>Supprimer les Alt</translation>
    </message>
    <message>
        <source>Delete META tags</source>
        <translation>Supprimer les balises META</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Prêt</translation>
    </message>
    <message>
        <source>Compress Now</source>
        <translation>Compresser</translation>
    </message>
    <message>
        <source>Copy &amp;&amp; Paste</source>
        <translation>Copier &amp;&amp; coller</translation>
    </message>
    <message>
        <source>Ready...</source>
        <translation>Prêt...</translation>
    </message>
</context>
<context>
    <name>Thelpform</name>
    <message>
        <source>Veltrano Help</source>
        <translation>Aide de Veltrano</translation>
    </message>
    <message>
        <source>&lt;h2&gt;Veltrano&lt;/h2&gt;&lt;p&gt;One document at a time in a syntax-highlighting editor for HTML, PHP, JavaScript, CSS, SQL and XML.&lt;/p&gt;&lt;h3&gt;Documents&lt;/h3&gt;&lt;p&gt;&lt;b&gt;File &amp;rsaquo; New&lt;/b&gt; (Ctrl+N) starts a blank document, &lt;b&gt;Open&lt;/b&gt; (Ctrl+O) opens a file, &lt;b&gt;Save&lt;/b&gt; (Ctrl+S) writes it back with its own line-break style. You can also drop a file on the window or name it on the command line. Before a document is replaced or the program closes, you are asked whether to save your changes.&lt;/p&gt;&lt;h3&gt;Highlighting&lt;/h3&gt;&lt;p&gt;The chooser on the second tool bar row selects the highlighter. Opening a .css, .xml, .sql or .js file selects its highlighter; every other file gets the HTML/PHP/JavaScript one.&lt;/p&gt;&lt;h3&gt;Keys&lt;/h3&gt;&lt;p&gt;Ctrl+Z undo, Ctrl+Y redo, Ctrl+X cut, Ctrl+C copy, Ctrl+V paste, Ctrl+A select all, Ctrl+F12 tool panel, F11 file explorer and macros, Ctrl+F1 context help, Ctrl+W or Alt+X exit.&lt;/p&gt;&lt;p&gt;The status bar shows the caret's line and column and whether the document is modified.&lt;/p&gt;</source>
        <translation>&lt;h2&gt;Veltrano&lt;/h2&gt;&lt;p&gt;Un document à la fois dans un éditeur à coloration syntaxique pour HTML, PHP, JavaScript, CSS, SQL et XML.&lt;/p&gt;&lt;h3&gt;Documents&lt;/h3&gt;&lt;p&gt;&lt;b&gt;Fichier &amp;rsaquo; Nouveau&lt;/b&gt; (Ctrl+N) crée un document vierge, &lt;b&gt;Ouvrir&lt;/b&gt; (Ctrl+O) ouvre un fichier, &lt;b&gt;Enregistrer&lt;/b&gt; (Ctrl+S) l'écrit en gardant son propre style de fin de ligne. Vous pouvez aussi déposer un fichier sur la fenêtre ou le nommer sur la ligne de commande. Avant qu'un document soit remplacé ou que le programme se ferme, il vous est demandé si vous voulez enregistrer vos modifications.&lt;/p&gt;&lt;h3&gt;Coloration&lt;/h3&gt;&lt;p&gt;La liste de la deuxième rangée de la barre d'outils choisit la coloration syntaxique. L'ouverture d'un fichier .css, .xml, .sql ou .js choisit sa coloration ; tout autre fichier reçoit celle de HTML/PHP/JavaScript.&lt;/p&gt;&lt;h3&gt;Raccourcis clavier&lt;/h3&gt;&lt;p&gt;Ctrl+Z annuler, Ctrl+Y rétablir, Ctrl+X couper, Ctrl+C copier, Ctrl+V coller, Ctrl+A tout sélectionner, Ctrl+F12 panneau d'outils, F11 explorateur de fichiers et macros, Ctrl+F1 aide contextuelle, Ctrl+W ou Alt+X quitter.&lt;/p&gt;&lt;p&gt;La barre d'état indique la ligne et la colonne du curseur, et si le document est modifié.&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>TidyProcess</name>
    <message>
        <source>HTML Tidy</source>
        <translation>HTML Tidy</translation>
    </message>
    <message>
        <source>Running HTML Tidy...</source>
        <translation>Exécution de HTML Tidy...</translation>
    </message>
    <message>
        <source>HTML Tidy cannot be started (%1): %2</source>
        <translation>HTML Tidy ne peut pas être lancé (%1) : %2</translation>
    </message>
    <message>
        <source>HTML Tidy is already running.</source>
        <translation>HTML Tidy est déjà en cours d'exécution.</translation>
    </message>
    <message numerus="yes">
        <source>HTML Tidy stopped: it did not finish within %n second(s). The document is unchanged.</source>
        <translation>
            <numerusform>HTML Tidy s'est arrêté : il n'a pas terminé dans le délai de %n seconde. Le document n'a pas été modifié.</numerusform>
            <numerusform>HTML Tidy s'est arrêté : il n'a pas terminé dans le délai de %n secondes. Le document n'a pas été modifié.</numerusform>
        </translation>
    </message>
    <message>
        <source>it crashed on this document (its nesting may be too deep)</source>
        <translation>il a planté sur ce document (son imbrication est peut-être trop profonde)</translation>
    </message>
    <message>
        <source>its answer was cut short</source>
        <translation>sa réponse a été tronquée</translation>
    </message>
    <message>
        <source>it ended with status %1</source>
        <translation>il s'est terminé avec le statut %1</translation>
    </message>
    <message>
        <source>HTML Tidy stopped: %1. The document is unchanged.</source>
        <translation>HTML Tidy s'est arrêté : %1. Le document n'a pas été modifié.</translation>
    </message>
</context>
<context>
    <name>Tmacrosform</name>
    <message>
        <source>Macros</source>
        <translation>Macros</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Charger</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Supprimer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Do you really want to delete </source>
        <translation>Voulez-vous vraiment supprimer </translation>
    </message>
    <message>
        <source>Could NOT delete </source>
        <translation>Impossible de supprimer </translation>
    </message>
</context>
<context>
    <name>Tmanualform</name>
    <message>
        <source>PHP Manual</source>
        <translation>Manuel PHP</translation>
    </message>
    <message>
        <source>Specify a PHP function below :</source>
        <translation>Indiquez une fonction PHP ci-dessous :</translation>
    </message>
    <message>
        <source>Get Help</source>
        <translation>Obtenir l'aide</translation>
    </message>
    <message>
        <source>Cannot open file "%1". %2</source>
        <translation>Impossible d'ouvrir le fichier « %1 ». %2</translation>
    </message>
    <message>
        <source>List index out of bounds (-1)</source>
        <translation>Indice de liste hors limites (-1)</translation>
    </message>
</context>
<context>
    <name>ToolPanel</name>
    <message>
        <source>Please enter only one character</source>
        <translation>Veuillez n'entrer qu'un seul caractère</translation>
    </message>
    <message>
        <source>Please enter a vowel</source>
        <translation>Veuillez entrer une voyelle</translation>
    </message>
    <message>
        <source>Insert JavaScript tag</source>
        <translation>Insérer une balise JavaScript</translation>
    </message>
    <message>
        <source>HTML Tools</source>
        <translation>Outils HTML</translation>
    </message>
    <message>
        <source>Java Script Snippets</source>
        <translation>Extraits JavaScript</translation>
    </message>
    <message>
        <source>PHP Snippets</source>
        <translation>Extraits PHP</translation>
    </message>
    <message>
        <source>Go To</source>
        <translation>Aller à</translation>
    </message>
    <message>
        <source>Characters</source>
        <translation>Caractères</translation>
    </message>
    <message>
        <source>CSS</source>
        <translation>CSS</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Police</translation>
    </message>
    <message>
        <source>Select Color</source>
        <translation>Choisir une couleur</translation>
    </message>
    <message>
        <source>Browse For Image</source>
        <translation>Choisir une image</translation>
    </message>
    <message>
        <source>Browse for File</source>
        <translation>Choisir un fichier</translation>
    </message>
    <message>
        <source>Arabic HEAD</source>
        <translation>HEAD arabe</translation>
    </message>
    <message>
        <source>Table</source>
        <translation>Tableau</translation>
    </message>
    <message>
        <source>Javascript Tag</source>
        <translation>Balise JavaScript</translation>
    </message>
    <message>
        <source>Pop-Up</source>
        <translation>Fenêtre pop-up</translation>
    </message>
    <message>
        <source>Convert selected " into \"</source>
        <translation>Convertir les " sélectionnés en \"</translation>
    </message>
    <message>
        <source>Setup Dorvane Counter</source>
        <translation>Installer Dorvane Counter</translation>
    </message>
    <message>
        <source>Setup Dorvane Gallery</source>
        <translation>Installer Dorvane Gallery</translation>
    </message>
    <message>
        <source>Line Break</source>
        <translation>Saut de ligne</translation>
    </message>
    <message>
        <source>Non-breaking Space</source>
        <translation>Espace insécable</translation>
    </message>
    <message>
        <source>Left Quote</source>
        <translation>Guillemet ouvrant</translation>
    </message>
    <message>
        <source>Right Quote</source>
        <translation>Guillemet fermant</translation>
    </message>
    <message>
        <source>Accent</source>
        <translation>Accent</translation>
    </message>
    <message>
        <source>Em Dash</source>
        <translation>Tiret cadratin</translation>
    </message>
    <message>
        <source>Pound</source>
        <translation>Livre sterling</translation>
    </message>
    <message>
        <source>Euro</source>
        <translation>Euro</translation>
    </message>
    <message>
        <source>Yen</source>
        <translation>Yen</translation>
    </message>
    <message>
        <source>copyright</source>
        <translation>copyright</translation>
    </message>
    <message>
        <source>Registered Trademark</source>
        <translation>Marque déposée</translation>
    </message>
    <message>
        <source>Trademark</source>
        <translation>Marque commerciale</translation>
    </message>
    <message>
        <source>Custom ScrollBar</source>
        <translation>Barre de défilement personnalisée</translation>
    </message>
    <message>
        <source>Fixed Background  Image</source>
        <translation>Image d'arrière-plan fixe</translation>
    </message>
    <message>
        <source>Cannot insert file "%1". It is not valid %2 text.</source>
        <translation>Impossible d'insérer le fichier « %1 ». Ce n'est pas du texte %2 valide.</translation>
    </message>
    <message>
        <source>Cannot open file "%1". %2</source>
        <translation>Impossible d'ouvrir le fichier « %1 ». %2</translation>
    </message>
    <message>
        <source>Cannot read file "%1". %2</source>
        <translation>Impossible de lire le fichier « %1 ». %2</translation>
    </message>
    <message>
        <source>Can't find </source>
        <translation>Introuvable : </translation>
    </message>
    <message>
        <source>Please do write the adequate vowel</source>
        <translation>Écrivez la voyelle voulue</translation>
    </message>
</context>
<context>
    <name>Toutput</name>
    <message>
        <source>output</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Line</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Details</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>Tprintform</name>
    <message>
        <source>Print</source>
        <translation>Imprimer</translation>
    </message>
    <message>
        <source>Print in black and white only</source>
        <translation>Imprimer en noir et blanc uniquement</translation>
    </message>
    <message>
        <source>Use syntax highlighter</source>
        <translation>Utiliser la coloration syntaxique</translation>
    </message>
    <message>
        <source>Print line numbers</source>
        <translation>Imprimer les numéros de ligne</translation>
    </message>
    <message>
        <source>Wrap long lines</source>
        <translation>Renvoyer les longues lignes à la ligne</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>There is no printer installed. Add a printer to the system (a PDF printer will do) and try again.</source>
        <translation>Aucune imprimante n'est installée. Ajoutez une imprimante au système (une imprimante PDF suffit) et réessayez.</translation>
    </message>
    <message>
        <source>Cannot count the pages to print. %1</source>
        <translation>Impossible de compter les pages à imprimer. %1</translation>
    </message>
    <message>
        <source>The document could not be printed on "%1".</source>
        <translation>Le document n'a pas pu être imprimé sur « %1 ».</translation>
    </message>
</context>
<context>
    <name>Tspellform</name>
    <message>
        <source>This word seems to be misspelled :</source>
        <translation>Ce mot semble mal orthographié :</translation>
    </message>
    <message>
        <source>Suggestions</source>
        <translation>Suggestions</translation>
    </message>
    <message>
        <source>Search for Suggestions</source>
        <translation>Chercher des suggestions</translation>
    </message>
    <message>
        <source>Modify</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>Add To Personal &amp;Dictionary</source>
        <translation>Ajouter au &amp;dictionnaire personnel</translation>
    </message>
    <message>
        <source>Add To &amp;Skip List</source>
        <translation>Ajouter à la liste des mots à &amp;ignorer</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>Ttableform</name>
    <message>
        <source>Insert Table</source>
        <translation>Insérer un tableau</translation>
    </message>
    <message>
        <source>Rows :</source>
        <translation>Lignes :</translation>
    </message>
    <message>
        <source>Columns :</source>
        <translation>Colonnes :</translation>
    </message>
    <message>
        <source>Border :</source>
        <translation>Bordure :</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>Ttidyadv</name>
    <message>
        <source>Tidy Options</source>
        <translation>Options de Tidy</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Make Clean</source>
        <translation>Nettoyer</translation>
    </message>
    <message>
        <source>Join Styles When Appropriate</source>
        <translation>Fusionner les styles si possible</translation>
    </message>
    <message>
        <source>Join Classes When Appropriate</source>
        <translation>Fusionner les classes si possible</translation>
    </message>
    <message>
        <source>Clean MS Word 2000 Documents</source>
        <translation>Nettoyer les documents MS Word 2000</translation>
    </message>
    <message>
        <source>Hide Optional End-tags</source>
        <translation>Masquer les balises de fin facultatives</translation>
    </message>
    <message>
        <source>Remove Comments</source>
        <translation>Retirer les commentaires</translation>
    </message>
    <message>
        <source>Fix Comments</source>
        <translation>Corriger les commentaires</translation>
    </message>
    <message>
        <source>Break Before &lt;BR&gt;</source>
        <translation>Saut de ligne avant &lt;BR&gt;</translation>
    </message>
    <message>
        <source>Show Warnings</source>
        <translation>Afficher les avertissements</translation>
    </message>
    <message>
        <source>Force Output</source>
        <translation>Forcer la sortie</translation>
    </message>
    <message>
        <source>XML options</source>
        <translation>Options XML</translation>
    </message>
    <message>
        <source>Add XML Declaration</source>
        <translation>Ajouter la déclaration XML</translation>
    </message>
    <message>
        <source>Add XML Space</source>
        <translation>Ajouter xml:space</translation>
    </message>
    <message>
        <source>Parse as HTML</source>
        <translation>Analyser comme HTML</translation>
    </message>
    <message>
        <source>Parse as XHTML</source>
        <translation>Analyser comme XHTML</translation>
    </message>
    <message>
        <source>Parse as XML</source>
        <translation>Analyser comme XML</translation>
    </message>
    <message>
        <source>Fatal errors which MUST be corrected
You may also choose the option Force output.</source>
        <translation>Erreurs fatales qui DOIVENT être corrigées
Vous pouvez aussi choisir l'option Forcer la sortie.</translation>
    </message>
</context>
<context>
    <name>Ttidyform</name>
    <message>
        <source>HTML TIDY Result</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>Tupdateit</name>
    <message>
        <source>Update</source>
        <translation>Mise à jour</translation>
    </message>
    <message>
        <source>If there's an error please do visit </source>
        <translation>En cas d'erreur, rendez-vous sur </translation>
    </message>
</context>
<context>
    <name>Twtdform</name>
    <message>
        <source>What To Do</source>
        <translation>À faire</translation>
    </message>
</context>
<context>
    <name>UnsavedJournal</name>
    <message>
        <source>Cannot create the journal's lock file in "%1".</source>
        <translation>Impossible de créer le fichier de verrou du journal dans « %1 ».</translation>
    </message>
    <message>
        <source>Cannot read the unsaved changes in "%1". %2</source>
        <translation>Impossible de lire les modifications non enregistrées dans « %1 ». %2</translation>
    </message>
</context>
<context>
    <name>WebPageLexer</name>
    <message>
        <source>CSS default</source>
        <translation>CSS par défaut</translation>
    </message>
    <message>
        <source>CSS selector</source>
        <translation>Sélecteur CSS</translation>
    </message>
    <message>
        <source>CSS property</source>
        <translation>Propriété CSS</translation>
    </message>
    <message>
        <source>CSS value</source>
        <translation>Valeur CSS</translation>
    </message>
    <message>
        <source>CSS comment</source>
        <translation>Commentaire CSS</translation>
    </message>
    <message>
        <source>CSS string</source>
        <translation>Chaîne CSS</translation>
    </message>
    <message>
        <source>CSS operator</source>
        <translation>Opérateur CSS</translation>
    </message>
    <message>
        <source>CSS at-rule</source>
        <translation>Règle @ CSS</translation>
    </message>
    <message>
        <source>CSS important</source>
        <translation>!important CSS</translation>
    </message>
</context>
<context>
    <name>WebView</name>
    <message>
        <source>The web browser cannot be started: no OpenGL context</source>
        <translation>Le navigateur web ne peut pas être lancé : aucun contexte OpenGL</translation>
    </message>
    <message>
        <source>The web browser cannot be started: %1</source>
        <translation>Le navigateur web ne peut pas être lancé : %1</translation>
    </message>
</context>
<context>
    <name>Window</name>
    <message>
        <source>This window is not available.</source>
        <translation>Cette fenêtre n'est pas disponible.</translation>
    </message>
</context>
<context>
    <name>WorkingScript</name>
    <message>
        <source>Cannot create file "%1". %2</source>
        <translation>Impossible de créer le fichier « %1 ». %2</translation>
    </message>
    <message>
        <source>Cannot write file "%1". %2</source>
        <translation>Impossible d'écrire le fichier « %1 ». %2</translation>
    </message>
</context>
<context>
    <name>ZipExtractor</name>
    <message>
        <source>an empty name</source>
        <translation>un nom vide</translation>
    </message>
    <message>
        <source>an absolute path</source>
        <translation>un chemin absolu</translation>
    </message>
    <message>
        <source>a backslash in the name</source>
        <translation>une barre oblique inverse dans le nom</translation>
    </message>
    <message>
        <source>a drive letter</source>
        <translation>une lettre de lecteur</translation>
    </message>
    <message>
        <source>a ".." part that leads out of the folder</source>
        <translation>une partie « .. » qui sort du dossier</translation>
    </message>
    <message>
        <source>a control character in the name</source>
        <translation>un caractère de contrôle dans le nom</translation>
    </message>
    <message>
        <source>The archive "%1" is refused: it holds %2 entries, more than %3.</source>
        <translation>L'archive « %1 » est refusée : elle contient %2 entrées, plus que %3.</translation>
    </message>
    <message>
        <source>no readable size</source>
        <translation>aucune taille lisible</translation>
    </message>
    <message>
        <source>a symbolic link</source>
        <translation>un lien symbolique</translation>
    </message>
    <message>
        <source>a device or other special file</source>
        <translation>un périphérique ou un autre fichier spécial</translation>
    </message>
    <message>
        <source>encrypted</source>
        <translation>chiffré</translation>
    </message>
    <message>
        <source>no file name</source>
        <translation>aucun nom de fichier</translation>
    </message>
    <message>
        <source>a folder with content</source>
        <translation>un dossier avec du contenu</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1 : %2</translation>
    </message>
    <message>
        <source>(no name)</source>
        <translation>(sans nom)</translation>
    </message>
    <message>
        <source>the files hold %1 bytes unpacked, more than the limit of %2 bytes</source>
        <translation>les fichiers font %1 octets une fois extraits, plus que la limite de %2 octets</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>et %1 autres</translation>
    </message>
    <message>
        <source>The archive "%1" is refused; nothing was unpacked:
%2</source>
        <translation>L'archive « %1 » est refusée ; rien n'a été extrait :
%2</translation>
    </message>
    <message>
        <source>The folder "%1" is a symbolic link; nothing was unpacked.</source>
        <translation>Le dossier « %1 » est un lien symbolique ; rien n'a été extrait.</translation>
    </message>
    <message>
        <source>Cannot open the folder "%1". %2</source>
        <translation>Impossible d'ouvrir le dossier « %1 ». %2</translation>
    </message>
    <message>
        <source>Cannot create the folder "%1". %2</source>
        <translation>Impossible de créer le dossier « %1 ». %2</translation>
    </message>
    <message>
        <source>"%1" is a symbolic link or not a folder; "%2" was not unpacked.</source>
        <translation>« %1 » est un lien symbolique ou n'est pas un dossier ; « %2 » n'a pas été extrait.</translation>
    </message>
    <message>
        <source>Cannot create file "%1". %2</source>
        <translation>Impossible de créer le fichier « %1 ». %2</translation>
    </message>
    <message>
        <source>Cannot read "%1" from the archive. %2</source>
        <translation>Impossible de lire « %1 » dans l'archive. %2</translation>
    </message>
    <message>
        <source>"%1" holds more than its declared %2 bytes; it was not unpacked.</source>
        <translation>« %1 » contient plus que les %2 octets déclarés ; il n'a pas été extrait.</translation>
    </message>
    <message>
        <source>Cannot write file "%1". %2</source>
        <translation>Impossible d'écrire le fichier « %1 ». %2</translation>
    </message>
    <message>
        <source>"%1" holds %2 bytes, not its declared %3; it was not unpacked.</source>
        <translation>« %1 » contient %2 octets, et non les %3 déclarés ; il n'a pas été extrait.</translation>
    </message>
</context>
</TS>
