/*
 * Start dialog: three choices (new, import, open) above the declaration list, with Abrir checked
 * by default. ExecutaInicial runs it and then carries out the choice: it loads the current row,
 * runs the new declaration dialog, or runs the import assistant and then the open dialog on the
 * imported declaration. It returns true only when `tolv` holds a declaration ready to open.
 * g_existente keeps a second start dialog from opening while one exists.
 */
#include "interface/TFoInicial.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <memory>
#include <optional>

#include "controles/ExibicaoErros.h"
#include "controles/MolduraTolv.h"
#include "controles/PaletaTolv.h"
#include "controles/AparenciaDialogo.h"
#include "controles/PontosEntrada.h"
#include "interface/DialogosDeclaracao.h"
#include "interface/TFoAbreDeclaracao.h"
#include "interface/TFoNovaDeclaracao.h"
#include "controles/CaixaMensagem.h"
#include "nucleo/ganchos/CursorEspera.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/colecoes/EFalhaBanco.h"
#include "nucleo/colecoes/TColecaoTolv.h"
#include "nucleo/mensagens/Mensagens.h"
#include "nucleo/modelo/TTolv.h"
#include "nucleo/ganchos/UtilJanelas.h"
#include "plataforma/gui/GuardaEventos.h"
#include "plataforma/sistema/Impressoras.h"

namespace {

// The dialog last built; cleared by its own destructor only.
TFoInicial* g_existente = nullptr;

QRadioButton* Opcao(const QString& nome, const QString& texto, QWidget* pai) {
  auto* r = new QRadioButton(texto, pai);
  r->setObjectName(nome);
  AparenciaDialogo::PintaTexto(r);
  return r;
}

// After an import that asked for its report: the report in preview when a printer can print it.
void RelatorioDaImportacao(TTolv& tolv, QWidget* dono) {
  // The report needs at least one printer and a named default one; otherwise only an informative
  // message shows.
  if (!ListaImpressoras().empty() && !ImpressoraPadrao().isEmpty()) {
    // With the printer unavailable, the warning shows and the year indicators are still updated,
    // but no report is printed.
    const bool indisponivel = ImpressoraIndisponivel();
    if (indisponivel) ExibeMensagem(TErro::TextoMensagem(Mensagens::kImpressoraIndisponivel), TipoMensagem::Aviso);
    tolv.AtualizaIndicadoresAno();
    if (!indisponivel) DialogosDeclaracao::ImprimirRelatorioImportacao(dono);
  } else {
    MostraTextoErro(TErro::FormataMensagem(Mensagens::kSemImpressora, {}), TipoMensagem::Informacao);
  }
}

}  // namespace

TFoInicial::TFoInicial(TColecaoTolv& indice, QWidget* dono)
    : TDialogoDeclaracoes(TListaDeclaracoes::Modo::Inicial, indice, QStringLiteral("OKBtn"),
                          QStringLiteral("CancelBtn"), dono) {
  setObjectName(QStringLiteral("FoInicial"));
  setWindowTitle(QStringLiteral("Tolv 2014"));
  setProperty("contextoAjuda", 11000);
  setMinimumSize(520, 409);
  setMaximumWidth(520);
  resize(520, 430);
  g_existente = this;

  auto* quadro = AparenciaDialogo::Moldura(this, QStringLiteral("pnlEscolha"));
  auto* coluna = quadro->layoutInterno(10);
  coluna->setSpacing(6);
  m_nova = Opcao(QStringLiteral("RbNova"), QStringLiteral("Criar uma &nova declaração"), quadro);
  m_importa = Opcao(QStringLiteral("RbImporta"), QStringLiteral("&Importar dados"), quadro);
  m_abrir = Opcao(QStringLiteral("RbAbrir"), QStringLiteral("A&brir uma declaração já existente"), quadro);
  for (QRadioButton* r : {m_nova, m_importa, m_abrir}) coluna->addWidget(r);
  m_abrir->setChecked(true);
  Corpo()->insertWidget(0, quadro);

  // New and import share one handler: OK enabled, list disabled.
  for (QRadioButton* r : {m_nova, m_importa})
    connect(r, &QRadioButton::toggled, this, [this](bool marcado) {
      // Handlers run through GuardaEventos::executa.
      if (marcado) GuardaEventos::executa([this] { RbImportaClick(); });
    });
  connect(m_abrir, &QRadioButton::toggled, this, [this](bool marcado) {
    if (marcado) GuardaEventos::executa([this] { RbAbrirClick(); });
  });
  connect(Lista(), &TListaDeclaracoes::Escolhida, this, [this] { OKBtnClick(); });
}

TFoInicial::~TFoInicial() {
  if (g_existente == this) g_existente = nullptr;
}

TFoInicial* TFoInicial::Existente() { return g_existente; }

TFoInicial::Escolha TFoInicial::GetEscolha() const {
  if (m_abrir->isChecked()) return Escolha::Abrir;
  if (m_nova->isChecked()) return Escolha::Nova;
  if (m_importa->isChecked()) return Escolha::Importa;
  return Escolha::Nenhuma;
}

void TFoInicial::FormShow() {
  // Vertical offset 70 - 15 = 55; no other meaning of the figure is shown.
  AparenciaDialogo::Posiciona(this, parentWidget(), 70 - 15, false);
  // With no declarations, only a new one can be made: Nova is checked and focused, and Abrir and
  // the list are disabled.
  if (Lista()->Vazia()) {
    m_nova->setChecked(true);
    m_nova->setFocus(Qt::OtherFocusReason);
    m_abrir->setEnabled(false);
    Lista()->Habilita(false);
    return;
  }
  m_abrir->setEnabled(true);
  // An already checked Abrir would not emit toggled again, so its handler is called directly;
  // otherwise checking it runs the handler through the signal.
  if (m_abrir->isChecked())
    RbAbrirClick();
  else
    m_abrir->setChecked(true);
  m_abrir->setFocus(Qt::OtherFocusReason);
  // The first row becomes current each time the dialog shows.
  Lista()->DefineLinhaAtual(0);
}

void TFoInicial::RbImportaClick() {
  HabilitaOk(true);
  Lista()->Habilita(false);
}

void TFoInicial::RbAbrirClick() {
  Lista()->Habilita(true);
  // Enabling the list reapplies its filter with 0.
  Lista()->AplicaFiltro(0);
}

void TFoInicial::OKBtnClick() { accept(); }

// Decides which widgets' keys feed the list's search: any widget except a QLineEdit.
bool TFoInicial::AlimentaBusca(const QWidget* alvo) const {
  // The grid, the choices and the dialog itself; what is typed into a filter box only filters.
  return !qobject_cast<const QLineEdit*>(alvo);
}

bool ExecutaInicial(TTolv& tolv, TColecaoTolv& indice, QWidget* dono) {
  if (TFoInicial::Existente()) return false;
  auto dialogo = std::make_unique<TFoInicial>(indice, dono);
  // `tolv` is cleared before the list is read, so every false return below leaves it empty.
  tolv.Limpar();
  tolv.SetTolvDK(QString());
  // A list that cannot be read ends here with false.
  if (!dialogo->Lista()->Abre()) return false;
  if (dialogo->exec() != QDialog::Accepted) return false;

  switch (dialogo->GetEscolha()) {
    case TFoInicial::Escolha::Abrir: {
      const int atual = dialogo->Lista()->LinhaAtual();
      // Abrir with no current row opens nothing.
      if (atual < 0) return false;
      const TModeloListaDeclaracoes::Linha linha = dialogo->Lista()->Modelo().LinhaEm(atual);
      MostraAguarde();
      std::optional<TErro> erro;
      std::optional<QString> falha;
      bool carregada = false;
      {
        CursorEspera espera;
        // The start dialog is destroyed before loading, inside the wait cursor scope and with the
        // wait form already shown.
        dialogo.reset();
        try {
          carregada = TFoAbreDeclaracao::CarregaDaLinha(tolv, indice, linha);
        } catch (const TErro& e) {
          erro = e;
        } catch (const EOperacaoFalhou& e) {
          falha = e.Mensagem();
        }
      }
      FechaAguarde();
      // A damaged row, one the database refuses, or one gone meanwhile, opens nothing.
      if (erro)
        MostraErro(*erro);
      else if (falha)
        MostraTextoErro(*falha, TipoMensagem::Erro, 0, TErro::kBotaoOk);
      else if (!carregada)
        AvisaDeclaracaoInexistente(0);
      return carregada;
    }
    case TFoInicial::Escolha::Nova:
      dialogo.reset();
      return ExecutaNovaDeclaracao(tolv, indice, dono);
    case TFoInicial::Escolha::Importa: {
      dialogo.reset();
      const DialogosDeclaracao::ResultadoImportacao resultado =
          DialogosDeclaracao::ExecutaAssistenteImportacao(indice, dono);
      // The index is refreshed after the assistant, whatever it returned.
      indice.Atualiza();
      if (resultado.relatorio) RelatorioDaImportacao(tolv, dono);
      // The run's state is kept only for its report.
      if (const auto& libera = PontosEntrada::doPrograma().liberaImportacao) libera();
      // The open dialog runs only when the import succeeded; it starts on the imported declarant
      // and year.
      return resultado.importou && ExecutaAbreDeclaracao(tolv, indice, QStringLiteral("Importação - Abrir Declaração"),
                                                         dono, resultado.niDeclarante, resultado.anoCalendario);
    }
    case TFoInicial::Escolha::Nenhuma:
      break;
  }
  return false;
}
