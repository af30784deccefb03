/*
 * Base search dialog: a subclass fills the criteria grid with history and option boxes and
 * supplies AbrePesquisa and Le. ExecutaPesquisa saves the typed texts to the history and creates a
 * new TColecaoAnexo. It opens the search on that collection and gives the model a reader and an
 * end test that both point at it. The model then pulls rows kLote at a time as the view asks for
 * more, until the collection reports the search finished. The model is always reset before the
 * collection's search is closed or the collection replaced, because its closures hold a raw
 * pointer to the collection. Posicionar hands the chosen row's key, as decimal text, to the
 * Escolhido callback.
 */
#include "interface/TfrmPesquisarAnexo.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

#include "controles/BotoesPesquisa.h"
#include "controles/GuardaErros.h"
#include "controles/ModeloLotes.h"
#include "controles/PaletaTolv.h"
#include "controles/TDesenhoResultado.h"
#include "controles/TTolvButton.h"
#include "controles/CaixaMensagem.h"
#include "nucleo/configuracao/ConfiguracoesTolv.h"
#include "nucleo/ganchos/CursorEspera.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/colecoes/TColecaoAnexo.h"
#include "nucleo/mensagens/Mensagens.h"
#include "plataforma/gui/GuardaEventos.h"

namespace {

// Rows read per step: a screenful and some, so that the first page shows at once.
constexpr int kLote = 100;
constexpr int kLargura = 748;
constexpr int kAltura = 467;

}  // namespace

// Table model over the rows held by ModeloLotes. The column list fixes the titles, the count and
// the alignment. Further reads go through the stored reader.
class TfrmPesquisarAnexo::Modelo : public ModeloLotes<Linha> {
 public:
  using Leitura = std::function<int(int maximo, std::vector<Linha>&)>;
  using Fim = std::function<bool()>;

  Modelo(std::vector<Coluna> colunas, QObject* pai) : ModeloLotes(pai), m_colunas(std::move(colunas)) {}

  // The step passed to Recomeca stores the new reader and end test, then reads a first batch of up
  // to kLote rows. Empty functions leave the model with no reader, and from then on canFetchMore
  // is false.
  void Reinicia(Leitura leitura, Fim fim) {
    Recomeca([&](std::vector<Linha>& linhas) {
      m_leitura = std::move(leitura);
      m_fim = std::move(fim);
      if (m_leitura) m_leitura(kLote, linhas);
    });
  }

  int columnCount(const QModelIndex& pai = {}) const override { return pai.isValid() ? 0 : int(m_colunas.size()); }
  // More rows are offered only at the top level, while an end test exists and reports the search
  // not finished.
  bool canFetchMore(const QModelIndex& pai) const override { return !pai.isValid() && m_fim && !m_fim(); }
  void fetchMore(const QModelIndex& pai) override {
    if (!canFetchMore(pai)) return;
    std::vector<Linha> novas;
    // The read runs under GuardaErros; Acrescenta then adds whatever rows novas received, possibly
    // none.
    GuardaErros([&] { m_leitura(kLote, novas); });
    Acrescenta(novas);
  }
  QVariant data(const QModelIndex& i, int papel) const override {
    const Linha* l = Registro(i.row());
    // Rows with no record (Registro gives null) show nothing in every role.
    if (!l) return {};
    switch (papel) {
      case Qt::DisplayRole:
        // A row with fewer texts than columns shows empty trailing cells.
        return i.column() < l->textos.size() ? l->textos[i.column()] : QString();
      case Qt::BackgroundRole:
        return CorDaLinha(i.row());
      case Qt::TextAlignmentRole:
        // Right- or left-aligned by the column's direita flag, and always centred vertically.
        return int((m_colunas[size_t(i.column())].direita ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
      default:
        return {};
    }
  }
  QVariant headerData(int secao, Qt::Orientation o, int papel) const override {
    if (o == Qt::Horizontal && papel == Qt::DisplayRole && secao >= 0 && secao < int(m_colunas.size()))
      return m_colunas[size_t(secao)].titulo;
    return {};
  }

 private:
  std::vector<Coluna> m_colunas;
  Leitura m_leitura;
  Fim m_fim;
};

// Three parts stacked top to bottom: the criteria panel, the grid, and the button footer. The grid
// sits in side margins and takes all spare height.
TfrmPesquisarAnexo::TfrmPesquisarAnexo(TTolv& declaracao, Escolhido escolhido, const QString& nome,
                                       const QString& titulo, std::vector<Coluna> colunas, QWidget* pai)
    : QDialog(pai), m_declaracao(&declaracao), m_escolhido(std::move(escolhido)) {
  setObjectName(nome);
  setWindowTitle(titulo);
  setFont(PaletaTolv::arial(8));
  PaletaTolv::pinta(this, PaletaTolv::kFundo);
  setFixedSize(kLargura, kAltura);

  auto* principal = new QVBoxLayout(this);
  principal->setContentsMargins(0, 0, 0, 0);
  principal->setSpacing(0);
  auto* painel = new QWidget(this);
  painel->setObjectName(QStringLiteral("pnlCriterios"));
  PaletaTolv::pinta(painel, PaletaTolv::kFundo);
  m_criterios = new QGridLayout(painel);
  m_criterios->setContentsMargins(10, 8, 10, 8);
  m_criterios->setHorizontalSpacing(8);
  m_criterios->setVerticalSpacing(5);
  // Column 1 holds the boxes and takes the spare width.
  m_criterios->setColumnStretch(1, 1);
  principal->addWidget(painel);

  m_grid = new QTableView(this);
  m_grid->setObjectName(QStringLiteral("grdDbgTolvItem"));
  m_modelo = new Modelo(colunas, this);
  m_grid->setModel(m_modelo);
  TDesenhoResultado::PreparaGrade(m_grid);
  m_grid->horizontalHeader()->setStretchLastSection(true);
  // Widths in characters (of digits, the widest that the numbers show); the last column takes
  // what is left.
  const QFontMetrics negrito(PaletaTolv::arial(8, true));
  // Every column but the last gets the wider of its bold title and `caracteres` zeros, plus 10.
  // For CNPJ with 20 characters, the width of 20 zeros wins over the word "CNPJ".
  for (int i = 0; i + 1 < int(colunas.size()); ++i)
    m_grid->setColumnWidth(i, std::max(negrito.horizontalAdvance(colunas[size_t(i)].titulo),
                                       negrito.horizontalAdvance(QString(colunas[size_t(i)].caracteres, u'0'))) + 10);
  auto* margem = new QHBoxLayout;
  margem->setContentsMargins(10, 0, 10, 0);
  margem->addWidget(m_grid);
  principal->addLayout(margem, 1);
  connect(m_grid, &QAbstractItemView::doubleClicked, this, [this] {
    if (PosicionarDisponivel()) GuardaErros([this] { Posicionar(); });
  });

  auto* rodape = new QWidget(this);
  rodape->setObjectName(QStringLiteral("pnlBotoes"));
  PaletaTolv::pinta(rodape, PaletaTolv::kFundo);
  auto* lBotoes = new QHBoxLayout(rodape);
  lBotoes->setContentsMargins(10, 8, 10, 8);
  lBotoes->addStretch(1);
  const BotoesPesquisa botoes(rodape, lBotoes, "btnTbExecutar", "btnTbLimpar", "btnTbLocalizar");
  m_btnExecutar = botoes.executar;
  m_btnLimpar = botoes.limpar;
  m_btnLocalizar = botoes.posicionar;
  // A disabled Posicionar button, shown in place of the active one while there are no results.
  m_tbLocalizarInativo = BotoesPesquisa::Botao(rodape, lBotoes, "TbLocalizarInativo", "Posicionar", "");
  m_tbLocalizarInativo->setEnabled(false);
  principal->addWidget(rodape);
  connect(m_btnExecutar, &QAbstractButton::clicked, this, [this] { GuardaErros([this] { ExecutaPesquisa(); }); });
  connect(m_btnLimpar, &QAbstractButton::clicked, this, [this] { GuardaErros([this] { Limpa(); }); });
  connect(m_btnLocalizar, &QAbstractButton::clicked, this, [this] { GuardaErros([this] { Posicionar(); }); });
  mostraPosicionar(false);
}

TfrmPesquisarAnexo::~TfrmPesquisarAnexo() {
  // The model is reset first, so its reader no longer points into the collection that is about to
  // be closed.
  m_modelo->Reinicia({}, {});
  if (m_colecao) GuardaEventos::executa([this] { m_colecao->FechaPesquisa(); });
}

void TfrmPesquisarAnexo::showEvent(QShowEvent* evento) {
  QDialog::showEvent(evento);
  // Centred on the parent's window.
  if (parentWidget()) move(parentWidget()->window()->geometry().center() - rect().center());
  if (QWidget* campo = PrimeiroCampo()) campo->setFocus(Qt::OtherFocusReason);
}

// Editable, with nothing added on Enter and at most kTamanhoHistorico items. It starts with empty
// text even though the saved history is loaded. It is registered in m_historicos so it is saved
// and cleared with the others.
QComboBox* TfrmPesquisarAnexo::CaixaHistorico(const char* nome, const QString& secao) {
  auto* c = new QComboBox(this);
  c->setObjectName(QString::fromLatin1(nome));
  c->setEditable(true);
  c->setInsertPolicy(QComboBox::NoInsert);
  c->setMaxCount(ConfiguracoesTolv::kTamanhoHistorico);
  c->addItems(ConfiguracoesTolv::HistoricoPesquisa(secao));
  c->setCurrentIndex(-1);
  c->setEditText(QString());
  m_historicos.emplace_back(c, secao);
  return c;
}

QComboBox* TfrmPesquisarAnexo::CaixaOpcoes(const char* nome, const QStringList& itens, int padrao) {
  auto* c = new QComboBox(this);
  c->setObjectName(QString::fromLatin1(nome));
  c->addItems(itens);
  c->setCurrentIndex(padrao);
  return c;
}

// Each non-blank box adds its text to the settings and reloads the returned list. Signals are
// blocked while the box is refilled, and the text is put back after clear() wiped it.
void TfrmPesquisarAnexo::guardaHistoricos() {
  for (auto& [caixa, secao] : m_historicos) {
    const QString texto = caixa->currentText().trimmed();
    if (texto.isEmpty()) continue;
    const QStringList lista = ConfiguracoesTolv::AcrescentaHistoricoPesquisa(secao, texto);
    const QSignalBlocker bloqueio(caixa);
    caixa->clear();
    caixa->addItems(lista);
    caixa->setCurrentIndex(-1);
    caixa->setEditText(texto);
  }
}

// PosicionarDisponivel reads this enabled state, so it also governs the double click and
// Posicionar.
void TfrmPesquisarAnexo::mostraPosicionar(bool mostra) {
  m_btnLocalizar->setEnabled(mostra);
  m_btnLocalizar->setVisible(mostra);
  m_tbLocalizarInativo->setVisible(!mostra);
}

bool TfrmPesquisarAnexo::PosicionarDisponivel() const { return m_btnLocalizar->isEnabled(); }

bool TfrmPesquisarAnexo::ExecutaPesquisa() {
  // Reset before the old collection is closed and replaced, so the reader never reaches a
  // destroyed collection.
  m_modelo->Reinicia({}, {});
  if (m_colecao) m_colecao->FechaPesquisa();
  // The working collection stays while its results are read, and goes with the next search.
  m_colecao = std::make_unique<TColecaoAnexo>(*m_declaracao);
  guardaHistoricos();
  {
    CursorEspera espera;
    // If the search does not open, the model stays empty and the no-record message follows.
    if (AbrePesquisa(*m_colecao)) {
      TColecaoAnexo* colecao = m_colecao.get();
      m_modelo->Reinicia([this, colecao](int maximo, std::vector<Linha>& linhas) { return Le(*colecao, maximo, linhas); },
                         [colecao] { return colecao->PesquisaTerminada(); });
    }
  }
  // Judged on the rows present after the first read.
  if (m_modelo->rowCount() == 0) {
    mostraPosicionar(false);
    ExibeMensagem(TErro::TextoMensagem(Mensagens::kNenhumRegistro), TipoMensagem::Aviso);
    return false;
  }
  mostraPosicionar(true);
  // Selecting row 0 lets Posicionar act without a click.
  m_grid->selectRow(0);
  return true;
}

// Closes the open search but keeps the collection; the saved histories stay in the settings and
// only the box texts are cleared.
void TfrmPesquisarAnexo::Limpa() {
  m_modelo->Reinicia({}, {});
  if (m_colecao) m_colecao->FechaPesquisa();
  for (auto& [caixa, secao] : m_historicos) {
    caixa->setCurrentIndex(-1);
    caixa->setEditText(QString());
  }
  LimpaOpcoes();
  mostraPosicionar(false);
  if (QWidget* campo = PrimeiroCampo()) campo->setFocus(Qt::OtherFocusReason);
}

void TfrmPesquisarAnexo::Posicionar() {
  if (!PosicionarDisponivel() || !m_escolhido) return;
  const QModelIndex atual = m_grid->currentIndex();
  // With no current cell, row 0 is used; key 42 is handed on as "42".
  const Linha* l = m_modelo->Registro(atual.isValid() ? atual.row() : 0);
  if (l) m_escolhido(QString::number(l->chave));
}

int TfrmPesquisarAnexo::QuantidadeLinhas() const { return m_modelo->rowCount(); }

QString TfrmPesquisarAnexo::Texto(int linha, int coluna) const {
  return m_modelo->data(m_modelo->index(linha, coluna), Qt::DisplayRole).toString();
}
