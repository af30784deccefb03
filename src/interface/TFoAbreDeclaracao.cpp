/*
 * Open dialog over the declaration list in Abrir mode. OK, or choosing a row in the list, runs
 * OKBtnClick, which loads the current row through CarregaDaLinha and closes with accept only when
 * the load worked. g_existente holds the live dialog, and ExecutaAbreDeclaracao refuses to open a
 * second while one is registered. SelecionaDeclaracao can place the current row on a declarant's
 * declaration before the dialog shows.
 */
#include "interface/TFoAbreDeclaracao.h"

#include <QLineEdit>

#include <memory>
#include <optional>

#include "controles/AparenciaDialogo.h"
#include "controles/CaixaMensagem.h"
#include "controles/ExibicaoErros.h"
#include "nucleo/colecoes/EFalhaBanco.h"
#include "nucleo/colecoes/TColecaoTolv.h"
#include "nucleo/ganchos/CursorEspera.h"
#include "nucleo/ganchos/UtilJanelas.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/modelo/TTolv.h"
#include "plataforma/bd/ErroBanco.h"

namespace {
// The dialog last built; the destructor clears it only while it still points at that dialog.
TFoAbreDeclaracao* g_existente = nullptr;
const QString kNaoAbriu = QStringLiteral("Não foi possível abrir a declaração.");
}  // namespace

TFoAbreDeclaracao::TFoAbreDeclaracao(TTolv& tolv, TColecaoTolv& indice, const QString& titulo, QWidget* dono)
    : TDialogoDeclaracoes(TListaDeclaracoes::Modo::Abrir, indice, QStringLiteral("bbOK"), QStringLiteral("bbCancel"),
                          dono),
      m_tolv(tolv) {
  setObjectName(QStringLiteral("FoAbreDeclaracao"));
  setWindowTitle(titulo);
  setMinimumSize(518, 316);
  resize(600, 380);
  g_existente = this;
  // Choosing a row in the list acts as OK.
  connect(Lista(), &TListaDeclaracoes::Escolhida, this, [this] { OKBtnClick(); });
}

TFoAbreDeclaracao::~TFoAbreDeclaracao() {
  if (g_existente == this) g_existente = nullptr;
}

TFoAbreDeclaracao* TFoAbreDeclaracao::Existente() { return g_existente; }

void TFoAbreDeclaracao::FormShow() {
  AparenciaDialogo::Posiciona(this, parentWidget(), 20, true);
  HabilitaOk(true);
  Lista()->edtCPFCNPJ()->setFocus(Qt::OtherFocusReason);
}

bool TFoAbreDeclaracao::CarregaDaLinha(TTolv& tolv, TColecaoTolv& indice, const TModeloListaDeclaracoes::Linha& linha) {
  // The key is cleared first, so the declaration is found only by the kind, base number and year
  // the row gives.
  tolv.SetTolvDK(QString());
  // A row whose kind is "1" is a CPF; any other kind is taken as a CNPJ.
  tolv.GetContribuinte().SetTipo(linha.tipo == u"1" ? kNiCpf : kNiCnpj);
  tolv.GetContribuinte().SetNiPelaBase(linha.numero);
  tolv.SetAnoCalendario(linha.ano);
  try {
    return indice.CarregaTolv(tolv);
  } catch (const bd::ErroBanco& e) {
    throw EOperacaoFalhou(kNaoAbriu, e.mensagem());
  }
}

QString TFoAbreDeclaracao::FalhaAbertura(const QString& retornada) {
  return FalhaOperacao(kNaoAbriu, retornada);
}

void TFoAbreDeclaracao::OKBtnClick() {
  const int atual = Lista()->LinhaAtual();
  // With no current row, OK does nothing and the dialog stays.
  if (atual < 0) return;
  const TModeloListaDeclaracoes::Linha linha = Lista()->Modelo().LinhaEm(atual);
  MostraAguarde();
  std::optional<TErro> erro;
  std::optional<QString> falha;
  bool carregada = false;
  {
    CursorEspera espera;
    try {
      carregada = CarregaDaLinha(m_tolv, m_indice, linha);
    } catch (const TErro& e) {
      erro = e;
    } catch (const EOperacaoFalhou& e) {
      falha = e.Mensagem();
    }
  }
  if (carregada) {
    // The main window closes the wait form once the declaration shows.
    accept();
    return;
  }
  FechaAguarde();
  if (erro) {
    MostraErro(*erro);
    return;
  }
  if (falha) {
    MostraTextoErro(*falha, TipoMensagem::Erro, 0, TErro::kBotaoOk);
    return;
  }
  // Gone from the index since the list was read: the list is read again without it.
  AvisaDeclaracaoInexistente(0);
  Lista()->Modelo().Abre(Lista()->Modelo().ClausulaAtual());
}

bool TFoAbreDeclaracao::SelecionaDeclaracao(const QString& ni, const QString& ano) {
  // Only 11-digit (CPF) and 14-digit (CNPJ) numbers are looked up. Example: a 14-digit number
  // gives kind "2" and a base of its first 12 digits.
  if (ni.size() != 11 && ni.size() != 14) return false;
  const QString tipo = ni.size() == 11 ? QStringLiteral("1") : QStringLiteral("2");
  // The index keeps the number without its check digits.
  const QString base = ni.left(ni.size() - 2);
  // The search starts at row 0 and compares the trimmed fields, so padding in the list's columns
  // does not stop a match.
  const int linha = Lista()->Modelo().Procura(0, [&](const TModeloListaDeclaracoes::Linha& l) {
    return l.tipo.trimmed() == tipo && l.numero.trimmed() == base && l.ano.trimmed() == ano;
  });
  if (linha < 0) return false;
  Lista()->DefineLinhaAtual(linha);
  return true;
}

bool ExecutaAbreDeclaracao(TTolv& tolv, TColecaoTolv& indice, const QString& titulo, QWidget* dono,
                           const QString& niEscolhido, const QString& anoEscolhido) {
  // While another open dialog exists, this returns false and leaves `tolv` untouched.
  if (TFoAbreDeclaracao::Existente()) return false;
  auto dialogo = std::make_unique<TFoAbreDeclaracao>(tolv, indice, titulo, dono);
  // `tolv` is cleared before the list is read, so a cancelled dialog leaves it empty.
  tolv.Limpar();
  tolv.SetTolvDK(QString());
  // A list that cannot be read has been told; there is nothing to choose from.
  if (!dialogo->Lista()->Abre()) return false;
  // A declaration that is not found is ignored; the list keeps its own current row.
  if (!niEscolhido.isEmpty()) dialogo->SelecionaDeclaracao(niEscolhido, anoEscolhido);
  return dialogo->exec() == QDialog::Accepted;
}
