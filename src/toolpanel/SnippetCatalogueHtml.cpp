/*
 * Supplies the HTML part of the snippet catalogue as one table, appended to the vector that
 * SnippetCatalogue::entries builds. Each row gives the menu path, caption, action name, steps, and
 * then optionally the key, tool button, hint and special handling. SnippetCommands registers the
 * rows in this order, so moving a row moves its command in the menu. Rows marked Hyperlink or
 * BodyAttribute take their own route in SnippetCommands::run, while the others are simply inserted
 * step by step. The texts are read as Latin-1, so characters outside it cannot be written here
 * directly.
 */
#include "toolpanel/SnippetCatalogue.h"

// The "H&TML" menu and the HTML tool buttons.
void SnippetCatalogue::addHtml(std::vector<SnippetEntry> &e)
{
    // Fields left off the end of a row keep their defaults, but earlier ones must be filled to
    // reach a later one: Hyperlink passes key 0 to get to its button, and Background Color passes
    // 0 and two nulls to get to its special value. Bars in a template enclose the part left
    // selected. A row of several steps ends as its last step leaves it, which is why Bullets puts
    // its template last. The two BodyAttribute templates begin with a space because they are
    // inserted directly behind the tag name "body", which would otherwise run into the attribute.
    e.insert(e.end(), {
        {"HTML", "&Text", "Text", {tpl("<p><font color=\"#000000\" size=\"4\" face=\"Arial\">|Your text here|</font></p>")}, Qt::Key_F2, "bsSkinSpeedButton18", "Insert Text"},
        {"HTML", "Bullets", "Bullets", {plain("<ul type=\"square\">\r\n"), tpl("<li>|Item here|</li>\r\n</ul>")}},
        {"HTML/Line B&reak", "&Normal Line Break", "NormalLineBreak", {tpl("<br>")}},
        {"HTML/Line B&reak", "Clear &Left Margin", "ClearLeftMargin", {tpl("<br clear=\"left\">")}},
        {"HTML/Line B&reak", "Clear &Right Margin", "ClearRightMargin", {tpl("<br clear=\"right\">")}},
        {"HTML/Line B&reak", "Clear &Both Margins", "ClearBothMargins", {tpl("<br clear=\"all\">")}},
        {"HTML", "Hyperlink", "Hyperlink", {tpl("<a href=\"|file.html|\"></a>")}, 0, "bsSkinSpeedButton21", "Insert a Hyperlink", SnippetEntry::Hyperlink},
        {"HTML", "&Image", "Image", {tpl("<img src=\"|yourfile.jpg|\">")}, Qt::Key_F4, "bsSkinSpeedButton19", "Insert Image"},
        {"HTML", "Video", "Video", {tpl("<img dynsrc=\"|yourfile.avi|\" loop=\"0\" width=\"0\" height=\"0\">")}, Qt::Key_F6},
        // The plug-in addresses are the player vendor's download cabinet and download page.
        {"HTML", "&Flash", "Flash", {
             plain("<OBJECT classid=\"clsid:D27CDB6E-AE6D-11cf-96B8-444553540000\"\r\n"),
             plain("codebase=\"https://download.macromedia.com/pub/shockwave/cabs/flash/swflash.cab#version=6,0,0,0\"\r\n"),
             plain("WIDTH=\"422\" HEIGHT=\"317\" id=\"file\" ALIGN=\"\">\r\n"),
             plain("<PARAM NAME=movie VALUE=\"file.swf\"> <PARAM NAME=quality VALUE=high> <PARAM NAME=bgcolor VALUE=#000000> \r\n"),
             plain("  <EMBED src=\"file.swf\" quality=high bgcolor=#000000  WIDTH=\"422\" HEIGHT=\"317\" NAME=\"filename\" ALIGN=\"\"\r\n"),
             plain(" TYPE=\"application/x-shockwave-flash\" PLUGINSPAGE=\"https://www.adobe.com/go/getflashplayer\"></EMBED></OBJECT>\r\n"),
         }, Qt::Key_F7, "bsSkinSpeedButton20", "Insert Flash movie"},
        {"HTML", "Applet", "Applet", {tpl("<applet width=\"128\" height=\"128\" code=\"appletsource\" codebase=\"appletbaseurl\">\r\nYour browser does not support Java...\r\n</applet>")}},
        {"HTML", "Plugin", "Plugin", {tpl("<embed width=\"128\" height=\"128\" src=\"|datasource|\"><noembed>Your browser does not support plug-ins</noembed>")}},
        {"HTML", "Background Image", "BackgroundImage", {tpl(" background=|\"yourfile.gif\"| ")}, 0, "bsSkinSpeedButton23", "", SnippetEntry::BodyAttribute},
        {"HTML", "Background Color", "bgcolor", {tpl(" bgcolor=|black| ")}, 0, nullptr, nullptr, SnippetEntry::BodyAttribute},
        {"HTML", "Horizontal Line", "HorizontalLine", {tpl("<hr>")}},
        {"HTML", "MetaTag", "MetaTag", {plain("<meta name=\"Author\" content='Your name'>\r\n"), plain("<meta name=\"Subject\" content='Subject of this web page'>\r\n"), plain("<meta name=\"Description\" content='Description of what your site offers'>\r\n"), plain("<meta name=\"Keywords\" content='Enter keywords separated by commas'>\r\n")}, Qt::Key_Insert},
        {"HTML", "Bookmark", "Bookmark", {tpl("<a name=\"|bookmarkname|\"></a>")}, 0, "bsSkinSpeedButton22", "Add HTML bookmark"},
        {"HTML", "Comment", "Comment", {tpl("<!--|your comment here| -->")}},
        {"HTML/F&orm", "Form", "Form", {tpl("<form action=\"|$PHP_SELF|\" method=\"get\"></form>")}},
        {"HTML/F&orm", "&Text Field", "TextBox", {tpl("<input type=\"normal\" name=\"|name|\" value=\"initial value\" size=\"40\">")}},
        {"HTML/F&orm", "Text &Area", "TextArea", {tpl("<textarea name=\"name\" cols=\"60\" rows=\"10\">|value|</textarea>")}},
        {"HTML/F&orm", "Check Box", "CheckBox", {tpl("<input type=\"checkbox\" name=\"|name|\" value=\"value\" checked>")}},
        {"HTML/F&orm", "&Radio Button", "OptionBox", {tpl("<input type=\"radio\" name=\"name\" value=\"value\" checked>")}},
        {"HTML/F&orm", "Drop &Down Menu", "DropDownMenu", {plain("<select name=\"name\">\r\n"), plain("<option value=\"value1\" selected>choice1</option>\r\n"), plain("<option value=\"value2\">choice2</option>\r\n"), plain("</select>")}},
        {"HTML/F&orm", "Advanced &Button", "AdvancedButton", {tpl("<button name=\"name\" value=\"|value|\" type=\"submit\"></button>")}},
        {"HTML/F&orm", "File Upload", "FileUpload", {tpl("<input type=\"file\" name=\"|name|\" value=\"value\" size=\"30\">")}},
        {"HTML/F&orm", "&Hidden Field", "HiddenField1", {tpl("<input name=\"|name|\" type=\"hidden\" value=\"value\">")}},
        {"HTML", "Frame", "Frame", {tpl("<iframe name=\"I1\" src=\"|file.html|\"></iframe>")}, 0, "bsSkinSpeedButton24", "Insert Frame"},
    });
}
