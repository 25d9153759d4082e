/*
 * Passes each link on unchanged to DefaultLinkParser, whose rules apply.
 */
#include "launcher/bridge/UloLauncherLinkParser.h"

void UloLauncherLinkParser::Open(const std::string& uri) { DefaultLinkParser::Open(uri); }
