// Fixture of the layer check: the delivery core reaches neither its wizards, the controls nor
// widgets.
#include "entrega/ArquivoDeclaracao.h"
#include "entrega/gui/TFoAssistGeracao.h"
#include "controles/TTolvEdit.h"
#include <QTableView>
