/*
 * Builds and runs the dialog that searches the accumulated-income items in the open declaration's
 * database and hands the key of a chosen hit to a callback supplied by the caller. The constructor
 * lays out three frames of criteria, loads each text box's history and clears the form.
 * ExecutaPesquisa reads the boxes through Criterio, stores the histories, runs the
 * ConsultaPesquisaRra query and binds the nested Modelo to it, and the grid shows that model's
 * rows. Posicionar passes the id of the current row to m_posiciona. The dialog owns the query, and
 * the destructor unbinds the model from it before the query is destroyed.
 */
#include "secoes/gui/TfrmPesquisarRra.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>
#include <vector>

#include "controles/BotoesPesquisa.h"
#include "controles/ConstrutorPagina.h"
#include "controles/GuardaErros.h"
#include "controles/MolduraTolv.h"
#include "controles/PaletaTolv.h"
#include "controles/TTolvButton.h"
#include "controles/CaixaMensagem.h"
#include "nucleo/configuracao/ConfiguracoesTolv.h"
#include "nucleo/ganchos/CursorEspera.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/colecoes/TColecao.h"
#include "nucleo/mensagens/Mensagens.h"
#include "plataforma/bd/ErroBanco.h"
#include "plataforma/gui/GuardaEventos.h"
#include "secoes/gui/PesquisaComum.h"

namespace {

// Stored as the "contextoAjuda" property of the dialog, of every box made here and of the command
// buttons.
constexpr int kAjuda = 11070;
// The batch size passed to the ModeloConsultaLotes base of the results model.
constexpr int kLote = 200;

// The header and width sample of one grid column; criaControles and headerData use these in order
// for columns 0 to 4.
struct ColunaResultado {
  const char* titulo;
  const char* amostra;  // the widest text the column shows in full; none for names (40 characters)
};
// The order matches the switch in Modelo::data: CPF, name, process, lawyer number, lawyer name. At
// run time m_tituloProcesso replaces the title of column 2.
const ColunaResultado kColunas[] = {{"CPF", "999.999.999-99"},
                                    {"Nome", nullptr},
                                    {"Processo/Requerimento", "99999999999999999999"},
                                    {"CPF/CNPJ", "99.999.999/9999-99"},
                                    {"Nome/Nome empresarial", nullptr}};

// Criterio reads the position of each text as the combo index: index 1 means the initial part of
// the CPF, and any other index means the complete CPF.
const char* const kCriteriosCpf[] = {"Completo", "Parte inicial do CPF"};
// Criterio casts the index to CriterioPesquisaRra::Nome, and Limpa selects ParteInicial by its
// value, so this order must follow that enum.
const char* const kCriteriosNome[] = {"Exatamente igual ao Nome", "Igual a parte inicial do Nome",
                                      "Todas as palavras em qualquer parte do Nome"};
// Criterio casts the index to CriterioPesquisaRra::Ni, so this order must follow that enum.
const char* const kCriteriosNiAdv[] = {"Completo", "Parte inicial do CPF", "Parte inicial do CNPJ", "Somente PF",
                                       "Somente PJ"};
const char* const kCriteriosNomeAdv[] = {"Exatamente igual ao Nome/Nome empresarial",
                                         "Igual a parte inicial do Nome/Nome empresarial",
                                         "Todas as palavras em qualquer parte do Nome/Nome empresarial"};

}  // namespace

// The hits, read from the search a window at a time as the grid scrolls.
class TfrmPesquisarRra::Modelo : public ModeloConsultaLotes<LinhaPesquisaRra, ConsultaPesquisaRra> {
 public:
  // The model is parented to the dialog, so it is deleted with the dialog's children after the
  // destructor body and the members are gone.
  explicit Modelo(QObject* pai) : ModeloConsultaLotes(pai, kLote, false) {}

  // Only the root has columns: a valid parent would be a child index, and table rows have no
  // children.
  int columnCount(const QModelIndex& pai = {}) const override { return pai.isValid() ? 0 : 5; }
  QVariant data(const QModelIndex& i, int papel) const override {
    // Registro returns null for a row the model cannot supply, and that row then yields an empty
    // value for every role.
    const LinhaPesquisaRra* l = Registro(i.row());
    if (!l) return {};
    // The base class gives the background of each row. It is checked before the display-only
    // filter below.
    if (papel == Qt::BackgroundRole) return CorDaLinha(i.row());
    if (papel != Qt::DisplayRole) return {};
    switch (i.column()) {
      case 0: return l->cpf;
      case 1: return l->nome;
      case 2: return l->processo;
      case 3: return l->niAdvogado;
      default: return l->nomeAdvogado;
    }
  }
  QVariant headerData(int secao, Qt::Orientation o, int papel) const override {
    if (o != Qt::Horizontal || papel != Qt::DisplayRole || secao < 0 || secao >= 5) return {};
    if (secao == 2) return m_tituloProcesso;
    return QString::fromUtf8(kColunas[secao].titulo);
  }
  // ExecutaPesquisa calls this after each search with the text of the process label, so the header
  // follows the dialog's mode. Only the header of column 2 is signalled as changed.
  void DefineTituloProcesso(const QString& titulo) {
    m_tituloProcesso = titulo;
    emit headerDataChanged(Qt::Horizontal, 2, 2);
  }

 private:
  QString m_tituloProcesso = QStringLiteral("Processo/Requerimento");
};

TfrmPesquisarRra::TfrmPesquisarRra(int modo, Posiciona posiciona, QWidget* pai)
    : QDialog(pai), m_modo(modo), m_posiciona(std::move(posiciona)) {
  setObjectName(QStringLiteral("frmPesquisarRra"));
  setProperty("contextoAjuda", kAjuda);
  // Mode 0 gets the shorter title. Any other mode gets the longer one, which also names the
  // lawyer.
  setWindowTitle(modo == 0 ? QStringLiteral("Pesquisar beneficiário de rendimentos recebidos acumuladamente")
                           : QStringLiteral("Pesquisar beneficiário/processo/advogado/escritório de advocacias de "
                                            "rendimentos recebidos acumuladamente"));
  // Without a declaration database, m_consulta stays null and ExecutaPesquisa returns false
  // without searching.
  if (bd::Conexao* conexao = TColecao::GetBancoDeclaracao())
    m_consulta = std::make_unique<ConsultaPesquisaRra>(*conexao);
  // The controls come first because the history loading and Limpa both use the boxes. Limpa runs
  // last, so the dialog opens empty with Posicionar disabled.
  criaControles();
  carregaHistoricos();
  Limpa();
}

TfrmPesquisarRra::~TfrmPesquisarRra() {
  // The model is a child deleted after m_consulta, so it lets go of the query here while the query
  // still exists.
  m_modelo->Reinicia(nullptr);
  // Confirma runs through GuardaEventos::executa, and only when a query was created.
  if (m_consulta) GuardaEventos::executa([this] { m_consulta->Confirma(); });
}

void TfrmPesquisarRra::Executa(int modo, Posiciona posiciona, QWidget* pai) {
  // The dialog lives on the stack, so it is destroyed as soon as exec returns.
  TfrmPesquisarRra dialogo(modo, std::move(posiciona), pai);
  dialogo.exec();
}

void TfrmPesquisarRra::criaControles() {
  PaletaTolv::pinta(this, PaletaTolv::kFundo);
  setFont(PaletaTolv::arial(8));
  const QColor moldura = PaletaTolv::cor(PaletaTolv::kMoldura);
  const QColor caixa = PaletaTolv::cor(PaletaTolv::kCaixa);

  const auto rotulo = [](const QString& texto, QWidget* pai) {
    return ConstrutorPagina::rotulo(texto, pai, PaletaTolv::arial(8));
  };
  const auto caixaTexto = [](const char* nome, QWidget* pai) {
    auto* c = new QComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setMaxCount(ConfiguracoesTolv::kTamanhoHistorico);
    c->setProperty("contextoAjuda", kAjuda);
    return c;
  };
  // Builds a combo with fixed choices, filled in array order, so item i shows text i.
  const auto escolha = [](const char* nome, QWidget* pai, auto& textos) {
    auto* c = new QComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    for (const char* t : textos) c->addItem(QString::fromUtf8(t));
    c->setProperty("contextoAjuda", kAjuda);
    QPalette p = c->palette();
    p.setColor(QPalette::ButtonText, PaletaTolv::cor(PaletaTolv::kTexto));
    p.setColor(QPalette::Text, PaletaTolv::cor(PaletaTolv::kTexto));
    c->setPalette(p);
    return c;
  };
  const auto secao = [this](const QString& texto) {
    return ConstrutorPagina::secao(texto, this, nullptr, PaletaTolv::kRotuloGrupo, true);
  };

  auto* principal = new QVBoxLayout(this);
  principal->setContentsMargins(8, 8, 8, 8);
  principal->setSpacing(4);

  // A frame of criteria with their grid.
  const auto novaMoldura = [&] {
    auto* f = new MolduraTolv(moldura, caixa, this);
    auto* g = new QGridLayout;
    f->layoutInterno(6)->addLayout(g);
    return std::pair{f, g};
  };
  // A row of criteria: a label, the text box and how its text is compared.
  const auto fila = [&](QWidget* f, QGridLayout* g, int linha, const QString& texto, const char* nomeCaixa,
                        QComboBox*& caixaCriterio, const char* nomeEscolha, auto& textos, QComboBox*& comoCompara) {
    g->addWidget(rotulo(texto, f), linha, 0);
    caixaCriterio = caixaTexto(nomeCaixa, f);
    g->addWidget(caixaCriterio, linha, 1);
    comoCompara = escolha(nomeEscolha, f, textos);
    g->addWidget(comoCompara, linha, 2);
  };

  principal->addWidget(secao(QStringLiteral("Beneficiário")));
  const auto [fBenef, gBenef] = novaMoldura();
  fila(fBenef, gBenef, 0, QStringLiteral("CPF"), "cbbCPF", m_cbbCpf, "cbbCriterioCPF", kCriteriosCpf, m_cbbCriterioCpf);
  fila(fBenef, gBenef, 1, QStringLiteral("Nome"), "cbbNome", m_cbbNome, "cbbCriterioNome", kCriteriosNome,
       m_cbbCriterioNome);
  // Column 1 stretches, so the text box takes the spare width while the label and the choice keep
  // their sizes.
  gBenef->setColumnStretch(1, 1);
  principal->addWidget(fBenef);

  const auto [fProcesso, gProcesso] = novaMoldura();
  m_lblProcesso = rotulo(m_modo == 0 ? QStringLiteral("Processo/Requerimento") : QStringLiteral("Processo"), fProcesso);
  m_lblProcesso->setObjectName(QStringLiteral("lblProcesso"));
  gProcesso->addWidget(m_lblProcesso, 0, 0);
  m_cbbProcesso = caixaTexto("cbbProcesso", fProcesso);
  gProcesso->addWidget(m_cbbProcesso, 0, 1);
  gProcesso->setColumnStretch(1, 1);
  principal->addWidget(fProcesso);

  principal->addWidget(secao(QStringLiteral("Advogado/Escritório de advocacia")));
  const auto [fAdv, gAdv] = novaMoldura();
  fila(fAdv, gAdv, 0, QStringLiteral("CPF/CNPJ"), "cbbNIAdv", m_cbbNiAdv, "cbbCriterioNIAdv", kCriteriosNiAdv,
       m_cbbCriterioNiAdv);
  fila(fAdv, gAdv, 1, QStringLiteral("Advogado/Escritório de advocacia"), "cbbNomeAdv", m_cbbNomeAdv,
       "cbbCriterioNomeAdv", kCriteriosNomeAdv, m_cbbCriterioNomeAdv);
  gAdv->setColumnStretch(1, 1);
  principal->addWidget(fAdv);
  // The two frames line their boxes up.
  const int larguraRotulo = QFontMetrics(PaletaTolv::arial(8)).horizontalAdvance(
                                QStringLiteral("Advogado/Escritório de advocacia")) + 4;
  // Each frame's label column is at least as wide as the longest label plus 4, so the boxes of all
  // three frames start at the same x.
  for (QGridLayout* g : {gBenef, gProcesso, gAdv}) g->setColumnMinimumWidth(0, larguraRotulo);
  // The sizeHint of the widest choice combo, the one for the lawyer-name criteria, fixes the width
  // of all four choice combos.
  const int larguraEscolha = m_cbbCriterioNomeAdv->sizeHint().width();
  for (QComboBox* c : {m_cbbCriterioCpf, m_cbbCriterioNome, m_cbbCriterioNiAdv, m_cbbCriterioNomeAdv})
    c->setFixedWidth(larguraEscolha);
  // The process frame has no choice combo. An empty column of the same width keeps its text box as
  // wide as the others.
  gProcesso->setColumnMinimumWidth(2, larguraEscolha);
  gProcesso->addItem(new QSpacerItem(larguraEscolha, 1), 0, 2);

  const BotoesPesquisa comandos = PesquisaComum::Comandos(
      this, principal, {"btnExecutar", "btnLimpar", "btnPosicionar"}, kAjuda,
      {[this] { ExecutaPesquisa(); }, [this] { Limpa(); }, [this] { Posicionar(); }}, Qt::WindowShortcut);
  m_btnExecutar = comandos.executar;
  m_btnLimpar = comandos.limpar;
  m_btnPosicionar = comandos.posicionar;

  // The model stays bound to no query until the first search.
  m_modelo = new Modelo(this);
  m_grid = PesquisaComum::GradeResultado(this, "gridResultado", kAjuda, m_modelo);
  m_grid->setShowGrid(true);
  // Widths for the selected row, which is drawn in bold.
  const QFontMetrics negrito(PaletaTolv::arial(8, true));
  // Each column is as wide as the larger of its bold sample and its bold title, plus 14. For
  // example, a sample 90 pixels wide and a title 60 wide give 104. A null sample uses 40 average
  // characters of the regular font.
  for (int i = 0; i < 5; ++i) {
    const int amostra = kColunas[i].amostra ? negrito.horizontalAdvance(QString::fromLatin1(kColunas[i].amostra))
                                            : QFontMetrics(PaletaTolv::arial(8)).averageCharWidth() * 40;
    m_grid->setColumnWidth(i, std::max(amostra, negrito.horizontalAdvance(QString::fromUtf8(kColunas[i].titulo))) + 14);
  }
  m_grid->setMinimumHeight(180);
  principal->addWidget(m_grid, 1);
  // A double click acts only while Posicionar is enabled, that is, after a search that found rows.
  // GuardaErros wraps the call.
  connect(m_grid, &QAbstractItemView::doubleClicked, this, [this] {
    if (m_btnPosicionar->isEnabled()) GuardaErros([this] { Posicionar(); });
  });

  // The width is the 8-pixel margin on each side, plus 2, plus all five column widths, so the
  // window opens as wide as the grid's columns.
  int largura = 2 * 8 + 2;
  for (int i = 0; i < 5; ++i) largura += m_grid->columnWidth(i);
  resize(largura, 520);
}

void TfrmPesquisarRra::showEvent(QShowEvent* evento) {
  QDialog::showEvent(evento);
  // The focus is set after the base show, so it lands once the dialog is visible.
  m_cbbCpf->setFocus(Qt::OtherFocusReason);
}

void TfrmPesquisarRra::carregaHistoricos() {
  // The CPF box and the lawyer-number box share one history key, as do the two name boxes. Each
  // box loads the whole shared list.
  PesquisaComum::CarregaHistorico(m_cbbCpf, ConfiguracoesTolv::kPesquisasNI);
  PesquisaComum::CarregaHistorico(m_cbbNiAdv, ConfiguracoesTolv::kPesquisasNI);
  PesquisaComum::CarregaHistorico(m_cbbNome, ConfiguracoesTolv::kPesquisasNome);
  PesquisaComum::CarregaHistorico(m_cbbNomeAdv, ConfiguracoesTolv::kPesquisasNome);
  PesquisaComum::CarregaHistorico(m_cbbProcesso, ConfiguracoesTolv::kPesquisasProcesso);
}

void TfrmPesquisarRra::guardaHistorico() {
  // Each call stores together all the boxes that share one key.
  PesquisaComum::GuardaHistorico(ConfiguracoesTolv::kPesquisasNI, {m_cbbNiAdv, m_cbbCpf});
  PesquisaComum::GuardaHistorico(ConfiguracoesTolv::kPesquisasNome, {m_cbbNomeAdv, m_cbbNome});
  PesquisaComum::GuardaHistorico(ConfiguracoesTolv::kPesquisasProcesso, {m_cbbProcesso});
}

CriterioPesquisaRra TfrmPesquisarRra::Criterio() const {
  CriterioPesquisaRra c;
  c.modo = m_modo;
  // Numbers are trimmed. Names and the process go as typed.
  c.cpf = m_cbbCpf->currentText().trimmed();
  c.criterioCpf = m_cbbCriterioCpf->currentIndex() == 1 ? CriterioPesquisaRra::ParteInicialCpf : CriterioPesquisaRra::Completo;
  c.nome = m_cbbNome->currentText();
  // qMax turns a combo with no selection (-1) into the first criterion.
  c.criterioNome = CriterioPesquisaRra::Nome(qMax(0, m_cbbCriterioNome->currentIndex()));
  c.processo = m_cbbProcesso->currentText();
  c.niAdvogado = m_cbbNiAdv->currentText().trimmed();
  c.criterioNiAdvogado = CriterioPesquisaRra::Ni(qMax(0, m_cbbCriterioNiAdv->currentIndex()));
  c.nomeAdvogado = m_cbbNomeAdv->currentText();
  c.criterioNomeAdvogado = CriterioPesquisaRra::Nome(qMax(0, m_cbbCriterioNomeAdv->currentIndex()));
  return c;
}

void TfrmPesquisarRra::Limpa() {
  // Index -1 together with empty edit text leaves no history entry selected.
  for (QComboBox* c : {m_cbbCpf, m_cbbNome, m_cbbProcesso, m_cbbNiAdv, m_cbbNomeAdv}) {
    c->setCurrentIndex(-1);
    c->setEditText(QString());
  }
  // The enum values double as combo indexes: names default to the initial-part search and the
  // lawyer number to complete.
  m_cbbCriterioNome->setCurrentIndex(CriterioPesquisaRra::ParteInicial);
  m_cbbCriterioCpf->setCurrentIndex(0);
  m_cbbCriterioNomeAdv->setCurrentIndex(CriterioPesquisaRra::ParteInicial);
  m_cbbCriterioNiAdv->setCurrentIndex(CriterioPesquisaRra::Completo);
  m_btnPosicionar->setEnabled(false);
  m_cbbCpf->setFocus(Qt::OtherFocusReason);
}

bool TfrmPesquisarRra::ExecutaPesquisa() {
  if (!m_consulta) return false;
  // Posicionar is enabled before the run and disabled again on an error or an empty result, so it
  // ends up on only when rows were found.
  m_btnPosicionar->setEnabled(true);
  const CriterioPesquisaRra criterio = Criterio();
  // The histories are stored before the query runs, so a search that then fails is still kept in
  // them.
  guardaHistorico();
  // The model lets go of the query before it runs again and takes it back only after a run that
  // did not throw.
  m_modelo->Reinicia(nullptr);
  {
    // The wait cursor lasts through the query run and the rebinding.
    CursorEspera espera;
    // Only these two error types are caught, to turn Posicionar off. Both are rethrown to the
    // caller.
    try {
      m_consulta->Executa(criterio);
    } catch (const TErro&) {
      m_btnPosicionar->setEnabled(false);
      throw;
    } catch (const bd::ErroBanco&) {
      m_btnPosicionar->setEnabled(false);
      throw;
    }
    m_modelo->Reinicia(m_consulta.get());
  }
  m_modelo->DefineTituloProcesso(m_lblProcesso->text());
  // With no rows, Posicionar goes off, a warning is shown and false is returned.
  if (m_modelo->rowCount() == 0) {
    m_btnPosicionar->setEnabled(false);
    ExibeMensagem(TErro::TextoMensagem(Mensagens::kNenhumRegistro), TipoMensagem::Aviso);
    return false;
  }
  // Selecting the first row gives the grid a current index for Posicionar.
  m_grid->selectRow(0);
  return true;
}

void TfrmPesquisarRra::Posicionar() {
  if (!m_btnPosicionar->isEnabled()) return;
  // With no current index, row 0 is used. A row that cannot be read, or a missing callback, does
  // nothing.
  const LinhaPesquisaRra* l = m_modelo->Registro(m_grid->currentIndex().isValid() ? m_grid->currentIndex().row() : 0);
  if (!l || !m_posiciona) return;
  // The id goes out as text, and the dialog stays open.
  m_posiciona(QString::number(l->id));
}

int TfrmPesquisarRra::QuantidadeLinhas() const { return m_modelo->rowCount(); }
