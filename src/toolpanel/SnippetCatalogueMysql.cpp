/*
 * Supplies the MySQL part of the catalogue, appended after the HTML and PHP entries: PHP calls of
 * the mysql_ family, each inserted by a single template step. No row has a key, a tool button or
 * special handling, so these commands are reached through the menu and pass through the ordinary
 * branch of SnippetCommands::run.
 */
#include "toolpanel/SnippetCatalogue.h"

// The "&MySQL" menu.
void SnippetCatalogue::addMysql(std::vector<SnippetEntry> &e)
{
    // The bars enclose the first argument of each call, so that typing replaces it: Query leaves
    // $query selected and $link as written. The client info call takes no argument and so has no
    // bars. The action names, such as "MySQLQuery", are what SnippetCatalogue::find compares, and
    // it returns the first match, so a new name must differ from those in the HTML and PHP tables
    // too.
    e.insert(e.end(), {
        {"MySQL", "Connect", "MySQLconnect", {tpl("$link = mysql_connect(|$host|, $username, $password);")}},
        {"MySQL", "PConnect", "MySQLpConnect", {tpl("mysql_pconnect(|$host|, $username, $password);")}},
        {"MySQL", "Insert ID", "MySQLInsertID", {tpl("mysql_insert_id(|$link|);")}},
        {"MySQL", "Change User", "MySQLChangeUser", {tpl("mysql_change_user(|$user|, $password, $database, $link_identifier);")}},
        {"MySQL", "Close", "MySQLclose", {tpl("mysql_close(|$link|);")}},
        {"MySQL", "Create DataBase", "MySQLCreateDataBase", {tpl("mysql_create_db(|$database_name|, $link);")}},
        {"MySQL", "DataBase Name", "MySQLDataBaseName", {tpl("mysql_db_name(|$db_list|, $var);")}},
        {"MySQL", "Select DB", "MySQLSelectDB", {tpl("mysql_select_db(|$db|, $link);")}},
        {"MySQL", "Drop DB", "MySQLdropDB", {tpl("mysql_drop_db(|$database_name|, $link);")}},
        {"MySQL", "DB Query", "MySQLdbQuery", {tpl("mysql_db_query(|$database|, $query, $link);")}},
        {"MySQL", "Query", "MySQLQuery", {tpl("mysql_query(|$query|, $link);")}},
        {"MySQL", "Result", "MySQLResult", {tpl("mysql_result(|$result|, $row, $field);")}},
        {"MySQL/&Fetch", "MySQL Fetch &Field", "MySQLFetchField", {tpl("mysql_fetch_field(|$result|, $field);")}},
        {"MySQL/&Fetch", "MySQL Fetch &Object", "MySQLFetchObject", {tpl("mysql_fetch_object(|$result|, $result_type);")}},
        {"MySQL/&Fetch", "MySQL Fetch &Row", "MySQLFetchRow", {tpl("mysql_fetch_row(|$result|);")}},
        {"MySQL/&List", "MySQL List &DBS", "MySQLListDBS", {tpl("mysql_list_dbs(|$link|);")}},
        {"MySQL/&List", "MySQL List &Fields", "MySQLListFields", {tpl("mysql_list_fields(|$db|, $table, $link);")}},
        {"MySQL/&List", "MySQL List &Tables", "MySQLListTables", {tpl("mysql_list_tables(|$db|, $link);")}},
        {"MySQL/Get &Info", "MySQL Get &Client Info", "MySQLGetClientInfo", {tpl("mysql_get_client_info();")}},
        {"MySQL/Get &Info", "MySQL Get &Host Info", "MySQLGetHostInfo", {tpl("mysql_get_host_info(|$link|);")}},
        {"MySQL/Get &Info", "MySQL Get &Server Info", "MySQLGetServerInfo", {tpl("mysql_get_server_info(|$link|);")}},
    });
}
