#include "entrega/TArquivoTolv.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <algorithm>

#include "entrega/ArquivoDeclaracao.h"
#include "nucleo/colecoes/TColecao.h"
#include "nucleo/modelo/TTolv.h"
#include "plataforma/bd/Conexao.h"
#include "plataforma/sistema/PastaSegura.h"
#include "plataforma/sistema/Pastas.h"
#include "plataforma/sistema/Unidades.h"

namespace {

// The nearest folder of the path that exists: the target folder may not be made yet.
QString PastaExistente(QString pasta) {
  while (!pasta.isEmpty() && !QFileInfo(pasta).isDir()) {
    const QString acima = QFileInfo(pasta).absolutePath();
    if (acima == pasta) break;
    pasta = acima;
  }
  return pasta;
}

}  // namespace

TArquivoTolv::TArquivoTolv() {
  const QString recibo = Pastas::dados() + QStringLiteral("/Recibo.ini");
  if (!PastaSegura::RemoveArquivo(recibo)) qWarning("Recibo.ini não removido: %s", qPrintable(recibo));
}

bool TArquivoTolv::EspacoSuficiente(int64_t livre, int itens) {
  // 102,400 bytes of reserve and 730 bytes an item; the quotient truncated, and it must exceed.
  return (livre - 102400) / 730 > itens;
}

int64_t TArquivoTolv::EspacoLivre(const QString& pasta) const {
  if (m_espacoLivre) return m_espacoLivre(pasta);
  // The data folder from its descriptor: any user of a shared install may put a link on the way.
  // The folder the user chose for the file is the user's choice.
  if (QDir::cleanPath(pasta) == QDir::cleanPath(Pastas::dados()))
    return std::max<qint64>(0, PastaSegura(pasta).EspacoLivre());
  const QStorageInfo volume(PastaExistente(pasta));
  return volume.isValid() ? volume.bytesAvailable() : 0;
}

bool TArquivoTolv::ExisteRecibo(const TTolv& declaracao, const QString& unidade) const {
  const QString raiz = unidade.isEmpty() ? Unidades().fixaPadrao() : unidade;
  if (const auto u = UnidadeDoCaminho(raiz); u && u->tipo == TipoUnidade::Disquete && u->raiz == raiz) return false;
  const QString pasta = ArquivoDeclaracao::PastaPadrao(declaracao, raiz);
  return !ArquivoDeclaracao::ReciboAoLado(pasta + ArquivoDeclaracao::Nome(declaracao)).isEmpty();
}

ResultadoGravacao TArquivoTolv::GravaArquivo(PedidoGravacao& pedido, TTolv& declaracao) {
  using Situacao = ResultadoGravacao::Situacao;
  pedido.Arquivo = ArquivoDeclaracao::TrocaExtensao(pedido.Arquivo, QStringLiteral("DEC"));

  // A receipt beside the file that would be replaced, or at the default place, means the
  // declaration was transmitted: nothing is touched.
  if (!ArquivoDeclaracao::ReciboAoLado(pedido.Arquivo).isEmpty() || ExisteRecibo(declaracao, pedido.Unidade))
    return ResultadoGravacao::De(Situacao::ExisteRecibo);

  // The data folder's volume, as always, and the volume that receives the file.
  if (!EspacoSuficiente(EspacoLivre(Pastas::dados()), pedido.ItensVerificados) ||
      !EspacoSuficiente(EspacoLivre(QFileInfo(pedido.Arquivo).absolutePath()), pedido.ItensVerificados))
    return ResultadoGravacao::De(Situacao::SemEspaco);

  QString banco = pedido.Banco;
  if (banco.isEmpty() && TColecao::GetBancoDeclaracao()) banco = TColecao::GetBancoDeclaracao()->arquivo();

  TfoGravacao gravador(banco);
  gravador.GetGanchos() = m_ganchos;
  EstadoGravacao& estado = gravador.Estado();
  estado.AnoCalendario = declaracao.GetAnoCalendario().left(4).toInt();
  estado.TipoDeclaracao = declaracao.GetTipoDeclaracao();
  estado.NumeroRecibo = declaracao.GetNrRecibo().GetValor().left(10);
  estado.Uf = pedido.Uf;

  ResultadoGravacao resultado;
  try {
    gravador.DefineMaximoProgresso(gravador.ContaItens());
    resultado = gravador.GravaDeclaracao(pedido.Arquivo, pedido.CopiaTexto);
  } catch (const std::exception& e) {
    // Counting the work failed: the database cannot be read, nothing was written.
    return ResultadoGravacao::DeFalha(
        TfoGravacao::TextoFalha(QStringLiteral("ErroBanco"), QString::fromUtf8(e.what())));
  }
  if (resultado.Gravada()) declaracao.AtualizaDataGeracao(QDateTime::currentDateTime());
  return resultado;
}
