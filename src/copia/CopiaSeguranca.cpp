#include "copia/CopiaSeguranca.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>

#include "copia/NomesCopia.h"
#include "nucleo/colecoes/ConfirmacaoDupla.h"
#include "nucleo/colecoes/EFalhaBanco.h"
#include "nucleo/colecoes/ImportacaoInacabada.h"
#include "nucleo/colecoes/TColecao.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/mensagens/Mensagens.h"
#include "plataforma/bd/Conexao.h"
#include "plataforma/bd/Consulta.h"
#include "plataforma/bd/ErroBanco.h"
#include "plataforma/bd/Transacao.h"
#include "plataforma/sistema/AberturaSegura.h"
#include "plataforma/sistema/Durabilidade.h"
#include "plataforma/sistema/ErroSistema.h"
#include "plataforma/sistema/PastaSegura.h"
#include "plataforma/sistema/Pastas.h"
#include "plataforma/sistema/Unidades.h"

namespace CopiaSeguranca {

namespace {

// Adds the file when it can be read; otherwise names it as the list's failure. The data folder is
// every user's: only the plain file under the name is read, never what a link there leads to, and a
// pipe is never waited on. Another name of the file does no harm to a copy that only reads it.
bool Inclui(Lista& lista, const QString& caminho) {
  const AberturaSegura::Abertura a = AberturaSegura::AbreLeitura(caminho);
  struct stat info {};
  if (!a.aberto() || ::fstat(a.arquivo.fd(), &info) != 0) {
    // What stands there is not the declaration's database: deleting it is not for the program to
    // advise.
    lista.falha = QStringLiteral("Não foi possível ler o banco de dados %1: %2.")
                      .arg(QDir::toNativeSeparators(caminho), a.aberto() ? ErroSistema::Motivo(errno) : a.motivo);
    if (a.recusado) lista.falha += QStringLiteral(" Peça ao administrador do computador que verifique o arquivo.");
    return false;
  }
  lista.tamanhoTotal += info.st_size / 128 * 128;
  lista.arquivos << caminho;
  return true;
}

}  // namespace

Lista ListaBase() {
  Lista lista;
  const QString dados = Pastas::dados();
  if (!Inclui(lista, TColecao::ArquivoIndice())) return lista;
  QStringList nomes;
  try {
    // A connection of its own: the shared one ends the process when the index cannot be opened.
    bd::Conexao conexao(TColecao::ArquivoIndice());
    conexao.conecta();
    bd::Transacao transacao(conexao, bd::OpcoesTransacao::somenteLeitura());
    bd::Consulta consulta(transacao, QStringLiteral("SELECT ARQUIVO FROM TOLVS ORDER BY IN_PF_PJ, NR_PF_PJ, AN_RETENCA"));
    for (consulta.abre(); !consulta.eof(); consulta.proximo()) nomes << consulta.campo(1).texto().trimmed();
    transacao.commit();
  } catch (const bd::ErroBanco& e) {
    lista.falha = QStringLiteral("Não foi possível ler o índice de declarações: %1").arg(e.mensagem());
    return lista;
  }
  QStringList vistos;
  for (const QString& nome : nomes) {
    if (!NomesCopia::EhNomeBancoDeclaracao(nome)) {
      lista.falha = QStringLiteral("O índice de declarações contém um nome de banco de dados inválido: \"%1\".").arg(nome);
      return lista;
    }
    // Two rows of one file: the file goes in once.
    if (vistos.contains(nome, Qt::CaseInsensitive)) continue;
    vistos << nome;
    if (!Inclui(lista, dados + u'/' + nome)) return lista;
  }
  return lista;
}

Lista ListaDeclaracao(const QString& numeroBase, const QString& ano) {
  Lista lista;
  lista.semIndice = true;
  QString nome = NomesCopia::NomeCopiaDeclaracao(numeroBase, ano);
  nome.chop(NomesCopia::kExtensaoDeclaracao.size());
  nome += QStringLiteral(".FDB");
  if (!NomesCopia::EhNomeBancoDeclaracao(nome)) {
    lista.falha = QStringLiteral("A declaração escolhida não tem um banco de dados válido.");
    return lista;
  }
  Inclui(lista, Pastas::dados() + u'/' + nome);
  return lista;
}

void LiberaBancoDeclaracao() {
  try {
    if (bd::Conexao* declaracao = TColecao::GetBancoDeclaracao(); declaracao && declaracao->conectada())
      declaracao->desconecta();
  } catch (const bd::ErroBanco&) {
    // The attachment is released either way; the collections connect again when needed.
  }
}

void LiberaConexoes() {
  LiberaBancoDeclaracao();
  try {
    if (bd::Conexao::arquivoEmUso(TColecao::ArquivoIndice())) TColecao::GetBancoIndice()->desconecta();
  } catch (const bd::ErroBanco&) {
    // The attachment is released either way; the collections connect again when needed.
  }
}

Destino ConfereDestino(const QString& digitado, bool base, const QString& nomeDeclaracao) {
  Destino d;
  const QString texto = digitado.trimmed();
  const auto recusa = [&d](const QString& mensagem, bool bloqueia) {
    d.recusa = mensagem;
    d.bloqueia = bloqueia;
    return d;
  };
  const QString invalido = QStringLiteral("O caminho selecionado não é válido");
  if (texto.isEmpty()) return recusa(QStringLiteral("O nome completo do arquivo deverá ser especificado."), true);
  auto [pasta, nome] = NomesCopia::SeparaCaminho(texto);
  const std::optional<Unidade> unidade = QDir::isAbsolutePath(texto) ? UnidadeDoCaminho(pasta) : std::nullopt;
  if (!unidade) return recusa(QStringLiteral("A unidade selecionada não existe."), false);
  d.disquete = unidade->tipo == TipoUnidade::Disquete;
  if (nome.isEmpty()) nome = base ? NomesCopia::kArquivoPadrao : nomeDeclaracao;
  if (base && !NomesCopia::TemExtensao(nome, NomesCopia::kExtensaoBase))
    nome += NomesCopia::kExtensaoBase;
  else if (!base && !NomesCopia::TemExtensao(nome, NomesCopia::kExtensaoDeclaracao))
    nome += NomesCopia::kExtensaoDeclaracao;
  // Windows' doubled separators have no meaning here, nor a backslash.
  if (pasta.contains(QStringLiteral("//")) || pasta.contains(u'\\')) return recusa(invalido, false);
  if (unidade->tipo == TipoUnidade::CD)
    return recusa(QStringLiteral("A declaração não pode ser gravada diretamente em CD, deverá ser gravada primeiramente "
                                 "no disco rígido."),
                  true);
  if (!unidade->pronta || !QFileInfo::exists(unidade->raiz))
    return recusa(unidade->tipo == TipoUnidade::Fixa
                      ? QStringLiteral("Mídia não está pronta para gravação. Verifique a unidade ") + pasta.toUpper()
                      : QStringLiteral("Mídia não está pronta para gravação."),
                  true);
  // Below the program folder (the default CopSeg), made from the folder above, never through a link
  // another user put on the way; elsewhere, the user's choice as it stands.
  if (Pastas::abaixoDoPrograma(pasta)) {
    if (!PastaSegura(pasta, PastaSegura::Criacao::SeFaltar).Aberta())
      return recusa(TErro::FormataMensagem(Mensagens::kDiretorioNaoCriado, {}), true);
  } else {
    if (!QDir().mkpath(pasta)) return recusa(invalido, false);
    if (!QFileInfo(pasta).isDir()) return recusa(TErro::FormataMensagem(Mensagens::kDiretorioNaoCriado, {}), true);
  }
  d.pasta = pasta;
  d.nome = nome;
  return d;
}

Resultado Grava(const Lista& lista, const QString& destino, compressao::Compressor& compressor,
                const compressao::Progresso& progresso) {
  Resultado r;
  if (!lista.valida()) {
    r.mensagem = lista.falha.isEmpty() ? QStringLiteral("Nenhum banco de dados a copiar.") : lista.falha;
    return r;
  }
  // The copy an import that died kept aside goes back first: what is archived is the declaration as
  // it was. One that cannot go back refuses the archive.
  LiberaConexoes();
  for (const QString& arquivo : lista.arquivos)
    if (const QString recusa = ImportacaoInacabada::LiberaUso(arquivo); !recusa.isEmpty()) {
      r.mensagem = recusa;
      return r;
    }
  compressor.LimpaLista();
  for (const QString& arquivo : lista.arquivos)
    if (!compressor.AdicionaArquivo(arquivo)) {
      compressor.LimpaLista();
      r.mensagem = QStringLiteral("Não foi possível ler o banco de dados %1.").arg(QDir::toNativeSeparators(arquivo));
      return r;
    }
  LiberaConexoes();
  if (lista.semIndice)
    for (const QString& arquivo : lista.arquivos) {
      QString erro;
      if (!ConfirmacaoDupla::Encerra(arquivo, &erro)) {
        compressor.LimpaLista();
        r.mensagem = FalhaOperacao(QStringLiteral("Não foi possível copiar o banco de dados %1").arg(QDir::toNativeSeparators(arquivo)), erro);
        return r;
      }
    }
  // The archive's folder as a descriptor: the working file and the archive are made and renamed in
  // it, whatever becomes of its path meanwhile (CopSeg lies in the program folder every user writes).
  const PastaSegura pasta(PastaSegura::PastaDe(destino));
  const QString nome = PastaSegura::NomeDe(destino);
  const QString temporario = nome + QStringLiteral(".tmp");
  // A link or another name of a file under the working name goes itself; a folder or a pipe, made
  // on purpose, stops the backup before anything is written.
  if (const AberturaSegura::Abertura a = pasta.Confere(temporario); a.recusado) {
    if (a.codigo == EISDIR || a.codigo == ENODEV || !pasta.Remove(temporario)) {
      compressor.LimpaLista();
      r.mensagem = QStringLiteral("Não foi possível criar o arquivo %1: %2")
                       .arg(QDir::toNativeSeparators(pasta.Caminho(temporario)), a.Explicacao());
      return r;
    }
  }
  r.codigo = compressor.Comprimir(pasta, temporario, progresso);
  if (r.codigo == compressao::Concluido) {
    QString motivo;
    const AberturaSegura::Abertura feito = pasta.Abre(temporario, O_RDONLY);
    if (feito.aberto() && Durabilidade::Substitui(feito.arquivo.fd(), pasta, temporario, pasta, nome, &motivo)) return r;
    r.mensagem = QStringLiteral("Não foi possível substituir o arquivo %1: %2")
                     .arg(QDir::toNativeSeparators(destino), feito.aberto() ? motivo : feito.Texto());
    r.codigo = compressao::Falhou;
  } else if (r.codigo == compressao::Falhou) {
    r.mensagem = compressor.Erro();
  }
  if (QString motivo; !pasta.Remove(temporario, &motivo))
    qWarning("Arquivo temporário não removido: %s: %s", qPrintable(pasta.Caminho(temporario)), qPrintable(motivo));
  return r;
}

}  // namespace CopiaSeguranca
