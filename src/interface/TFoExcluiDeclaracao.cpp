/*
 * Delete dialog over the declaration list in Excluir mode, where rows are marked. OK stays enabled
 * only while at least one row is marked. After a confirmation, each marked declaration is removed
 * through the index using the dialog's own TTolv, which reports to its own TErros. A failure in
 * one declaration is shown and the rest still go. g_existente keeps ExecutaExcluiDeclaracao from
 * opening a second dialog.
 */
#include "interface/TFoExcluiDeclaracao.h"

#include <QLineEdit>

#include <optional>

#include "controles/AparenciaDialogo.h"
#include "controles/ExibicaoErros.h"
#include "nucleo/configuracao/ArquivosDeclaracao.h"
#include "controles/CaixaMensagem.h"
#include "nucleo/ganchos/CursorEspera.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/valores/NiContribuinte.h"
#include "nucleo/colecoes/TColecaoTolv.h"
#include "nucleo/modelo/TTolv.h"
#include "plataforma/bd/Conexao.h"
#include "plataforma/bd/ErroBanco.h"

namespace {
// The dialog last built; cleared by its own destructor only.
TFoExcluiDeclaracao* g_existente = nullptr;
}

TFoExcluiDeclaracao::TFoExcluiDeclaracao(TColecaoTolv& indice, QWidget* dono)
    : TDialogoDeclaracoes(TListaDeclaracoes::Modo::Excluir, indice, QStringLiteral("OKBtn"),
                          QStringLiteral("CancelBtn"), dono),
      m_erros(std::make_unique<TErros>()),
      m_tolv(std::make_unique<TTolv>()) {
  setObjectName(QStringLiteral("FoExcluiDeclaracao"));
  setWindowTitle(QStringLiteral("Excluir declaração"));
  setProperty("contextoAjuda", 11020);
  setMinimumSize(518, 316);
  resize(600, 380);
  // Errors raised while deleting go to this dialog's list, not to the main declaration's.
  m_tolv->SetErros(m_erros.get());
  g_existente = this;
  HabilitaOk(false);
  // The number of marked rows switches OK: 0 disables it, any other count enables it.
  connect(Lista(), &TListaDeclaracoes::MarcasMudaram, this, [this](int quantidade) { HabilitaOk(quantidade > 0); });
}

TFoExcluiDeclaracao::~TFoExcluiDeclaracao() {
  // The private declaration's items are released before it is destroyed.
  m_tolv->LiberaItens();
  if (g_existente == this) g_existente = nullptr;
}

TFoExcluiDeclaracao* TFoExcluiDeclaracao::Existente() { return g_existente; }

void TFoExcluiDeclaracao::FormShow() {
  AparenciaDialogo::Posiciona(this, parentWidget(), 20, true);
  HabilitaOk(!Lista()->Modelo().Marcas().isEmpty());
  Lista()->edtCPFCNPJ()->setFocus(Qt::OtherFocusReason);
}

bool TFoExcluiDeclaracao::ArquivoExcluivel(const QString& nome) {
  // Only a bare file name is accepted: any path separator or ".." refuses it. What remains must
  // also pass ArquivosDeclaracao::EhBancoDeclaracao.
  if (nome.contains(u'/') || nome.contains(u'\\') || nome.contains(QStringLiteral(".."))) return false;
  return ArquivosDeclaracao::EhBancoDeclaracao(nome);
}

void TFoExcluiDeclaracao::Exclui(const TModeloListaDeclaracoes::Linha& linha) {
  TTolv& tolv = *m_tolv;
  tolv.Limpar();
  // The private declaration is set from the row: key, file name and year.
  tolv.SetTolvDK(QString::number(linha.chave));
  tolv.SetArquivo(linha.arquivo);
  // Without a file name in the row, the name follows the number and the year.
  tolv.CarregaAnoCalendario(linha.ano);
  // The row holds the number without its check digits; CalculaDVNi appends them so the formatted
  // number in messages is complete.
  tolv.GetContribuinte().SetNi(linha.numero + TNiContribuinte::CalculaDVNi(linha.numero));
  const QString arquivo = linha.arquivo.isEmpty() ? tolv.GetNomeBancoDeclaracao() : linha.arquivo;
  // A refused file name is told and nothing is removed for that row.
  if (!ArquivoExcluivel(arquivo)) {
    ExibeMensagem(QStringLiteral("A declaração ") + tolv.GetContribuinte().GetNiFormatado() +
                      QStringLiteral(" não foi excluída: o índice indica como seu banco de dados \"") + arquivo +
                      QStringLiteral("\", que não é um arquivo de declaração da pasta de dados."),
                  TipoMensagem::Erro);
    return;
  }
  {
    CursorEspera espera;
    // The wait cursor lasts only while the index removes the declaration.
    m_indice.Exclui(tolv);
  }
  // When a declaration database connection exists, it is disconnected and left pointing at no
  // file.
  if (bd::Conexao* conexao = TColecao::GetBancoDeclaracao()) {
    try {
      conexao->desconecta();
    } catch (const bd::ErroBanco&) {
      // The attachment is released either way.
    }
    conexao->defineArquivo(QString());
  }
}

void TFoExcluiDeclaracao::OKBtnClick() {
  const QList<int> marcas = Lista()->Modelo().Marcas();
  const auto n = marcas.size();
  // With nothing marked, OK does nothing.
  if (n == 0) return;
  // The question names the count when more than one is marked. Example: 3 marks give "Deseja
  // excluir as 3 declarações?".
  const QString pergunta = n > 1 ? QStringLiteral("Deseja excluir as %1 declarações?").arg(n)
                                 : QStringLiteral("Deseja excluir a declaração selecionada?");
  if (ExibeMensagem(pergunta, TipoMensagem::Confirmacao) != ResultadoMensagem::Sim) {
    // Any answer but Sim closes the whole dialog as cancelled, not just the question.
    reject();
    return;
  }
  TGradeListaDeclaracoes* grade = Lista()->Grade();
  // Grid repaints are held while the loop runs and restored after it.
  grade->setUpdatesEnabled(false);
  for (int chave : marcas) {
    const TModeloListaDeclaracoes::Linha* achada = Lista()->Modelo().LinhaDaChave(chave);
    // A marked key that no row holds any more is skipped.
    if (!achada) continue;
    const TModeloListaDeclaracoes::Linha linha = *achada;
    std::optional<TErro> erro;
    try {
      Exclui(linha);
    } catch (const TErro& e) {
      erro = e;
    }
    // One declaration that stays does not keep the others.
    if (erro) MostraErro(*erro);
  }
  // Marks are cleared and the dialog is accepted even when some declarations failed.
  Lista()->Modelo().LimpaMarcas();
  grade->setUpdatesEnabled(true);
  accept();
}

bool ExecutaExcluiDeclaracao(TColecaoTolv& indice, QWidget* dono) {
  if (TFoExcluiDeclaracao::Existente()) return false;
  auto dialogo = std::make_unique<TFoExcluiDeclaracao>(indice, dono);
  // A list that cannot be read has been told; the dialog still opens, empty.
  dialogo->Lista()->Abre();
  return dialogo->exec() == QDialog::Accepted;
}
