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
        <translation type="unfinished" />
    </message>
    <message>
        <source>All files</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Cannot save "%1". %2</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>CodePage</name>
    <message>
        <source>The code page %1 is not available on this system.</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>CompletionCommands</name>
    <message>
        <source>Customize Auto &amp;Completion</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Update Completion Engines</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Completion &amp;Proposal</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Parameter &amp;Hint</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Attribute List</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Expand Abbreviation</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Cannot open file "%1". %2</source>
        <translation type="unfinished">Impossible d'ouvrir le fichier « %1 ». %2</translation>
    </message>
</context>
<context>
    <name>DiskWatch</name>
    <message>
        <source>%1 was deleted on disk.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>%1 was changed on disk. Reload it? The changes in the editor would be lost.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>%1 was changed on disk. Reload it?</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>OK to overwrite %1, which was changed on disk?</source>
        <translation type="unfinished" />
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
        <translation type="unfinished" />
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
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DocumentCommands</name>
    <message>
        <source>Unsaved changes cannot be kept for recovery after a crash: %1

Save your work to keep it.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Print Setup</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Print</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Print current file</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Export to &amp;HTML</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Export to &amp;RTF</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>%1

The backup is tried again every 10 seconds; you are told again only after one has succeeded.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>OK to overwrite %1</source>
        <translation type="unfinished">Remplacer %1 ?</translation>
    </message>
    <message>
        <source>Recover unsaved changes to %1?

Yes opens them as a modified document (nothing is written to the file until you save). No discards them. Cancel asks again at the next start.</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DocumentFile</name>
    <message>
        <source>Cannot open file "%1". %2</source>
        <translation type="unfinished">Impossible d'ouvrir le fichier « %1 ». %2</translation>
    </message>
    <message>
        <source>Cannot open file "%1". It is too large (%2 MB, %3 bytes); the editor opens files of up to %4 MB (%5 bytes).</source>
        <translation type="unfinished" />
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
        <translation type="unfinished" />
    </message>
    <message>
        <source>Unknown</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>FileExplorer</name>
    <message>
        <source>Open</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Are you sure to delete this file?</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Cannot delete file "%1". %2</source>
        <translation type="unfinished" />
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
        <translation type="unfinished" />
    </message>
    <message>
        <source>%1

Files before it in the list have been processed; it and the files after it are unchanged.</source>
        <translation>%1

Les fichiers qui le précèdent dans la liste ont été traités ; celui-ci et les suivants n'ont pas été modifiés.</translation>
    </message>
    <message>
        <source>%1 is a symbolic link to a file outside its folder (%2). It is not followed.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>%1 is not a regular file.</source>
        <translation type="unfinished" />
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
        <translation type="unfinished" />
    </message>
    <message>
        <source>Running the PHP script...</source>
        <translation>Exécution du script PHP...</translation>
    </message>
    <message>
        <source>The PHP engine could not compile the script and gave no reason.</source>
        <translation type="unfinished" />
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
    <name>Preferences</name>
    <message>
        <source>Preferences</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Auto Correct</source>
        <translation type="unfinished" />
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
        <translation type="unfinished" />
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
        <translation type="unfinished" />
    </message>
    <message>
        <source>line %1 is not understood</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>lines %1 are not understood</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>another instance of the program is writing it</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>its lock file cannot be made</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>it is %1 MB, larger than a settings file can be</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The settings file "%1" could not be read (%2); the settings start empty and the file will be kept as "%3".</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Parts of the settings file "%1" could not be read (%2); those lines are skipped and the file will be kept as "%3".</source>
        <translation type="unfinished" />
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
        <translation type="unfinished" />
    </message>
    <message>
        <source>Cannot write file "%1". %2</source>
        <translation>Impossible d'écrire le fichier « %1 ». %2</translation>
    </message>
    <message>
        <source>Cannot create file "%1". %2</source>
        <translation type="unfinished">Impossible de créer le fichier « %1 ». %2</translation>
    </message>
    <message>
        <source>It is a symbolic link, and the file it leads to stays as it is. Remove the link and try again.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The file is also known under another name (a hard link), which would be written too. Remove it and try again.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>It was replaced while being opened. Try again.</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>ScriptInstaller</name>
    <message>
        <source>This will setup Dorvane Counter into your site : </source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>This will setup Dorvane gallery into your site : </source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The folder of your web server is not set (it is "%1"), so the script has nowhere to go.
Set its full path on the page "Publish Locally" of View &gt; Preferences.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The address of your web server is not set.
Set it on the page "Publish Locally" of View &gt; Preferences.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>"%1" is a symbolic link; the script is not installed through it.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>"%1" exists and is not a folder; the script is not installed.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The folder "%1" exists already.
Install the script into it? Its files of the same names are replaced.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The folder of your web server "%1" does not exist.
Create it, or set another in View &gt; Preferences.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Cannot create the folder "%1".</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>SharedFile</name>
    <message>
        <source>Cannot read file "%1". It is a symbolic link; remove it and try again.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Cannot open file "%1". %2</source>
        <translation type="unfinished">Impossible d'ouvrir le fichier « %1 ». %2</translation>
    </message>
    <message>
        <source>Cannot read file "%1". It is not a regular file.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Cannot read file "%1". %2</source>
        <translation type="unfinished">Impossible de lire le fichier « %1 ». %2</translation>
    </message>
    <message>
        <source>Cannot write file "%1". Another instance of the program is writing it; try again.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Cannot write file "%1". Its lock file "%2" cannot be made.</source>
        <translation type="unfinished" />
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
        <translation type="unfinished" />
    </message>
    <message>
        <source>Cannot create the folder %1.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>"%1" counts as correct until Veltrano ends, but the user dictionary could not be saved:
%2</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>SpellCommands</name>
    <message>
        <source>&amp;Check Spell</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Suggestions</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Add To Dictionary</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>(No Suggestions)</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>No spelling dictionary is loaded. Install a Hunspell dictionary (such as the package hunspell-en-us) or choose one in the preferences.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>No selection available</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Please select ONE word</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Spell check complete</source>
        <translation type="unfinished" />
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
        <translation type="unfinished" />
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
        <translation type="unfinished" />
    </message>
    <message>
        <source>Files have been processed, except these, left unchanged because the replacement holds characters that their 8-bit code page cannot hold:
%1</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Files have been successfully processed</source>
        <translation>Les fichiers ont été traités avec succès</translation>
    </message>
    <message>
        <source>The listed file does not hold the text to find; it was not changed.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>None of the %1 listed files holds the text to find; no file was changed.</source>
        <translation type="unfinished" />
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
</context>
<context>
    <name>TPrefform</name>
    <message>
        <source>Veltrano Preferences</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>General</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Highlight</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>File Types</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Publish Locally</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Auto Correction</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Spell Check</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Ok</source>
        <translation type="unfinished">OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished">Annuler</translation>
    </message>
    <message>
        <source> Show line numbers</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Always Backup work into a '.BAK' file</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Insert ';' when inserting PHP functions</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Font Name :</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Font Size :</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Font Color :</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Background :</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Gutter :</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Unicode Language :</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Bold</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Italic</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Underlined</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Highlighter :</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Attributes :</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Foreground Color :</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Background Color :</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Style</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Use Dorvane Veltrano as a default viewer for the following file types :</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Preview pages into your PHP path without publishing</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>...</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Path :</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Please, do specify the path to your PHP server :</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Please leave the trailing slash '/' at the end.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Please do specify the adequate URL to your PHP server :</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>URL :</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Stop PHP scripts after (seconds, 0 for never) :</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Enabled</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Ignore Case</source>
        <translation type="unfinished">Ignorer la casse</translation>
    </message>
    <message>
        <source>Maintain Case</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Correct On MouseDown</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Play Sound on Correction</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Play sound on auto-correction.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;File</source>
        <translation type="unfinished">&amp;Fichier</translation>
    </message>
    <message>
        <source>&amp;Beep</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Filename:</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;...</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Type:</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Add</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation type="unfinished">&amp;Supprimer</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation type="unfinished">&amp;Édition</translation>
    </message>
    <message>
        <source>Original</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Correction</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Enable Automatic Spell Checking</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Dictionary To Use :</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The font size must be at least 1.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Please give the path to your PHP server's folder; it cannot be empty.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Please give the URL of your PHP server; it cannot be empty.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Open Sound...</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Sound Files (*.wav *.wave)</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>All Files (*)</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Add...</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Original:</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Correction:</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The text to be replaced cannot be empty.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Please select an item before executing this command!</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Edit...</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The correction cannot be empty.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>(no dictionary found)</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>TRecorder</name>
    <message>
        <source>Recorder: NotReady to record.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>JournalHook cannot be created</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Recorder: Not ready to play.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Recorder: Nothing to play</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Playback hook cannot be created</source>
        <translation type="unfinished" />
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
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>TidyProcess</name>
    <message>
        <source>HTML Tidy</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Running HTML Tidy...</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>HTML Tidy cannot be started (%1): %2</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>HTML Tidy is already running.</source>
        <translation type="unfinished" />
    </message>
    <message numerus="yes">
        <source>HTML Tidy stopped: it did not finish within %n second(s). The document is unchanged.</source>
        <translation type="unfinished">
            <numerusform />
            <numerusform />
        </translation>
    </message>
    <message>
        <source>it crashed on this document (its nesting may be too deep)</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>its answer was cut short</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>it ended with status %1</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>HTML Tidy stopped: %1. The document is unchanged.</source>
        <translation type="unfinished" />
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
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>ToolPanel</name>
    <message>
        <source>Please enter only one character</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Please enter a vowel</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Insert JavaScript tag</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>HTML Tools</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Java Script Snippets</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>PHP Snippets</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Go To</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Characters</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>CSS</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Font</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Select Color</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Browse For Image</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Browse for File</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Arabic HEAD</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Table</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Javascript Tag</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Pop-Up</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Convert selected " into \"</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Setup Dorvane Counter</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Setup Dorvane Gallery</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Line Break</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Non-breaking Space</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Left Quote</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Right Quote</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Accent</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Em Dash</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Pound</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Euro</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Yen</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>copyright</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Registered Trademark</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Trademark</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Custom ScrollBar</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Fixed Background  Image</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Cannot insert file "%1". It is not valid %2 text.</source>
        <translation type="unfinished">Impossible d'insérer le fichier « %1 ». Ce n'est pas du texte %2 valide.</translation>
    </message>
    <message>
        <source>Cannot open file "%1". %2</source>
        <translation type="unfinished">Impossible d'ouvrir le fichier « %1 ». %2</translation>
    </message>
    <message>
        <source>Cannot read file "%1". %2</source>
        <translation type="unfinished">Impossible de lire le fichier « %1 ». %2</translation>
    </message>
    <message>
        <source>Can't find </source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Please do write the adequate vowel</source>
        <translation type="unfinished" />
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
        <translation type="unfinished" />
    </message>
    <message>
        <source>Print in black and white only</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Use syntax highlighter</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Print line numbers</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Wrap long lines</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished">Annuler</translation>
    </message>
    <message>
        <source>There is no printer installed. Add a printer to the system (a PDF printer will do) and try again.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Cannot count the pages to print. %1</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The document could not be printed on "%1".</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>Tspellform</name>
    <message>
        <source>This word seems to be misspelled :</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Suggestions</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Search for Suggestions</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Modify</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Add To Personal &amp;Dictionary</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Add To &amp;Skip List</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished">Fermer</translation>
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
        <translation type="unfinished" />
    </message>
    <message>
        <source>Cannot read the unsaved changes in "%1". %2</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>WebPageLexer</name>
    <message>
        <source>CSS default</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>CSS selector</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>CSS property</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>CSS value</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>CSS comment</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>CSS string</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>CSS operator</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>CSS at-rule</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>CSS important</source>
        <translation type="unfinished" />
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
        <translation type="unfinished">Impossible de créer le fichier « %1 ». %2</translation>
    </message>
    <message>
        <source>Cannot write file "%1". %2</source>
        <translation type="unfinished">Impossible d'écrire le fichier « %1 ». %2</translation>
    </message>
</context>
<context>
    <name>ZipExtractor</name>
    <message>
        <source>an empty name</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>an absolute path</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>a backslash in the name</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>a drive letter</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>a ".." part that leads out of the folder</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>a control character in the name</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The archive "%1" is refused: it holds %2 entries, more than %3.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>no readable size</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>a symbolic link</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>a device or other special file</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>encrypted</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>no file name</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>a folder with content</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>%1: %2</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>(no name)</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>the files hold %1 bytes unpacked, more than the limit of %2 bytes</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>and %1 more</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The archive "%1" is refused; nothing was unpacked:
%2</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The folder "%1" is a symbolic link; nothing was unpacked.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Cannot open the folder "%1". %2</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Cannot create the folder "%1". %2</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>"%1" is a symbolic link or not a folder; "%2" was not unpacked.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Cannot create file "%1". %2</source>
        <translation type="unfinished">Impossible de créer le fichier « %1 ». %2</translation>
    </message>
    <message>
        <source>Cannot read "%1" from the archive. %2</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>"%1" holds more than its declared %2 bytes; it was not unpacked.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Cannot write file "%1". %2</source>
        <translation type="unfinished">Impossible d'écrire le fichier « %1 ». %2</translation>
    </message>
    <message>
        <source>"%1" holds %2 bytes, not its declared %3; it was not unpacked.</source>
        <translation type="unfinished" />
    </message>
</context>
</TS>
