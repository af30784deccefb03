#include "copia/ReparoBanco.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <unistd.h>

#include <cerrno>

#include <sys/stat.h>

#include "copia/NomesCopia.h"
#include "nucleo/colecoes/ConfirmacaoDupla.h"
#include "nucleo/colecoes/EFalhaBanco.h"
#include "nucleo/colecoes/ImportacaoInacabada.h"
#include "plataforma/bd/Conexao.h"
#include "plataforma/bd/ErroBanco.h"
#include "plataforma/bd/Servicos.h"
#include "plataforma/compressao/SubstituicaoArquivo.h"
#include "plataforma/sistema/AberturaSegura.h"
#include "plataforma/sistema/Durabilidade.h"
#include "plataforma/sistema/ErroSistema.h"
#include "plataforma/sistema/GravacaoSegura.h"

namespace {

constexpr int kBuffersRestauracao = 500;
constexpr int kEsperaSaida = 50;  // ms between two looks at the window while a tool runs
constexpr qint64 kBlocoCopia = 4 << 20;

QString TrocaExtensao(const QString& caminho, const QString& extensao) {
  const qsizetype barra = caminho.lastIndexOf(u'/');
  const qsizetype ponto = caminho.lastIndexOf(u'.');
  return (ponto > barra ? caminho.left(ponto) : caminho) + extensao;
}

QString Nativo(const QString& caminho) { return QDir::toNativeSeparators(caminho); }

// Why the database cannot be written in its place (a read-only disk or mount, a file or folder
// the system keeps unchanged, one the user may not write), as the system names it; empty when it
// can. The repair mends the file, puts its work files beside it and renames one over it.
QString RecusaGravacao(const QString& banco) {
  const QString pasta = QFileInfo(banco).absolutePath();
  errno = 0;
  if (::access(QFile::encodeName(banco).constData(), W_OK) != 0)
    return QStringLiteral("O banco de dados %1 não pode ser verificado, pois não pode ser gravado: %2.")
        .arg(Nativo(banco), ErroSistema::Motivo(errno));
  errno = 0;
  if (::access(QFile::encodeName(pasta).constData(), W_OK | X_OK) != 0)
    return QStringLiteral("O banco de dados %1 não pode ser verificado, pois a pasta %2 não pode ser gravada: %3.")
        .arg(Nativo(banco), Nativo(pasta), ErroSistema::Motivo(errno));
  return {};
}

// A line of the engine's validation summary ("Number of data page errors: 1") in the user's words.
QString TraduzAchado(const QString& achado) {
  static const QRegularExpression padrao(QStringLiteral("^Number of (.+) (errors|warnings): *(\\d+)$"),
                                         QRegularExpression::CaseInsensitiveOption);
  static const QHash<QString, QString> partes = {
      {QStringLiteral("record level"), QStringLiteral("registros")},
      {QStringLiteral("blob page"), QStringLiteral("páginas de textos longos")},
      {QStringLiteral("data page"), QStringLiteral("páginas de dados")},
      {QStringLiteral("index page"), QStringLiteral("páginas de índices")},
      {QStringLiteral("pointer page"), QStringLiteral("páginas de ponteiros")},
      {QStringLiteral("transaction page"), QStringLiteral("páginas de transações")},
      {QStringLiteral("database page"), QStringLiteral("páginas do banco de dados")}};
  const QRegularExpressionMatch m = padrao.match(achado);
  const auto parte = partes.constFind(m.captured(1).toLower());
  if (!m.hasMatch() || parte == partes.constEnd()) return achado;
  const bool erros = m.captured(2).compare(QStringLiteral("errors"), Qt::CaseInsensitive) == 0;
  return QStringLiteral("%1 em %2: %3").arg(erros ? QStringLiteral("erros") : QStringLiteral("avisos"), *parte, m.captured(3));
}

}  // namespace

ReparoBanco::ReparoBanco(const QString& pastaDados, const QString& arquivo)
    : m_arquivo(arquivo.trimmed()),
      m_banco(pastaDados + u'/' + m_arquivo),
      m_copia(TrocaExtensao(m_banco, QStringLiteral(".GBK"))),
      m_novo(TrocaExtensao(m_banco, QStringLiteral(".FBK"))),
      m_original(TrocaExtensao(m_banco, QStringLiteral(".ORI"))),
      m_substitui([](const QString& origem, const QString& destino, QString* erro) {
        return compressao::SubstituiArquivo(origem, destino, erro);
      }) {}

ReparoBanco::Fim ReparoBanco::Executa(const Registro& registro, const Pausa& pausa) {
  m_registro = registro;
  m_mensagem.clear();
  m_guardado = m_trabalhou = false;
  // The path as it is: on this file system another letter case names another file.
  registro(QStringLiteral("ARQUIVO: ") + Nativo(m_banco));
  // The index names the file: anything but a declaration database's bare name stays untouched.
  if (!NomesCopia::EhNomeBancoDeclaracao(m_arquivo)) {
    m_mensagem = QStringLiteral("O índice não aponta um banco de dados de declaração válido: \"%1\".").arg(m_arquivo);
    registro(QStringLiteral("   ... ") + m_mensagem);
    return Fim::Falhou;
  }
  // From the validation on, a failure is told as the repair that could not be made.
  bool trabalhando = false;
  try {
    if (bd::Conexao::arquivoEmUso(m_banco))
      throw bd::ErroBanco(QStringLiteral("O banco de dados %1 está aberto pelo programa e não pode ser verificado.").arg(Nativo(m_banco)));
    // What an import that died left goes back first: the repair works on the declaration as it was.
    if (const QString recusa = ImportacaoInacabada::LiberaUso(m_banco); !recusa.isEmpty()) throw bd::ErroBanco(recusa);
    // Planted under the copy's name (a link, a folder, a pipe): the copy is never made through it.
    if (const AberturaSegura::Abertura a = AberturaSegura::Confere(m_original); a.recusado)
      throw bd::ErroBanco(QStringLiteral("Não foi possível guardar a cópia %1 do banco de dados: %2")
                              .arg(Nativo(m_original), a.Explicacao()));
    // Left by a repair that never ended: it may be the only sound copy there is.
    if (QFile::exists(m_original))
      throw bd::ErroBanco(QStringLiteral("Foi encontrada a cópia %1, deixada por uma verificação de consistência "
                                         "interrompida. Guarde-a em outra pasta, ou apague-a, antes de verificar este "
                                         "banco de dados novamente.")
                              .arg(Nativo(m_original)));
    // A file the engine cannot take as a database is told before anything runs on it.
    if (const QString motivo = bd::Servicos::confereCabecalho(m_banco); !motivo.isEmpty()) throw bd::ErroBanco(motivo);
    // Nor can one be mended that cannot be written: told by the system's reason before anything
    // is copied, not by the tool's refusal and the original that could not be put back.
    if (const QString recusa = RecusaGravacao(m_banco); !recusa.isEmpty()) throw bd::ErroBanco(recusa);
    // The copy of the original is part of the validation's step, as the log tells it.
    registro(QStringLiteral("Iniciando Validação"));
    trabalhando = true;
    GuardaOriginal(pausa);
    // A header's commit that a stop cut in two holds its rows in limbo, where the copy cannot read
    // them: it is ended first as the index decided (the original kept puts back the file as it
    // was). A database that cannot be attached is left to the tools.
    ConfirmacaoDupla::Encerra(m_banco);
    registro(QStringLiteral("   procurando registros corrompidos ..."));
    RegistraAchados(Roda(bd::Servicos::consertaBanco(m_banco), pausa));
    registro(QStringLiteral("   validando estrutura de páginas ..."));
    RegistraAchados(Roda(bd::Servicos::validaBanco(m_banco), pausa));
    registro(QStringLiteral("Iniciando Cópia"));
    m_trabalhou = true;
    Roda(bd::Servicos::copiaBanco(m_banco, m_copia), pausa);
    registro(QStringLiteral("Iniciando Restauração"));
    Roda(bd::Servicos::restauraBanco(m_copia, m_novo, kBuffersRestauracao), pausa);
    if (!QFile::exists(m_novo))
      throw bd::ErroBanco(QStringLiteral("A restauração não criou o banco de dados %1.").arg(Nativo(m_novo)));
  } catch (const Parada&) {
    registro(QStringLiteral("   ... restauração cancelada !"));
    Desfaz(true);
    return Fim::Parado;
  } catch (const bd::ErroBanco& e) {
    m_mensagem = trabalhando ? FalhaOperacao(QStringLiteral("Não foi possível concluir a verificação de consistência do "
                                                            "banco de dados %1.")
                                                 .arg(Nativo(m_banco)),
                                             e.mensagem())
                             : e.mensagem();
    registro(QStringLiteral("   ... ") + m_mensagem);
    Desfaz(true);
    return Fim::Falhou;
  }

  QString erro;
  if (!m_substitui(m_novo, m_banco, &erro)) {
    // Both work files stay: the restored one is the repair, for whoever can put it in place.
    m_mensagem = erro.isEmpty() ? QStringLiteral("Não foi possível substituir o arquivo %1.").arg(Nativo(m_banco)) : erro;
    registro(QStringLiteral("   ... ") + m_mensagem);
    Desfaz(false);
    registro(QStringLiteral("   Foram mantidos os arquivos %1 e %2.").arg(Nativo(m_copia), Nativo(m_novo)));
    return Fim::Falhou;
  }
  // The repaired database is on the disk (the replacement synchronised it before its rename and
  // its folder after): the original kept until now may go.
  registro(QStringLiteral("... concluída !"));
  Remove(m_copia);
  Remove(m_novo);
  QString motivo;
  if (!Durabilidade::RemoveMarca(m_original, &motivo))
    registro(QStringLiteral("   Não foi possível apagar o arquivo %1: %2").arg(Nativo(m_original), motivo));
  m_guardado = false;
  return Fim::Concluido;
}

void ReparoBanco::GuardaOriginal(const Pausa& pausa) {
  QFile entrada(m_banco);
  errno = 0;
  if (!entrada.open(QIODevice::ReadOnly))
    throw bd::ErroBanco(
        QStringLiteral("Não foi possível ler %1: %2").arg(Nativo(m_banco), ErroSistema::MotivoArquivo(entrada, errno)));
  // Named only once whole: a copy cut short leaves no file to mistake for the original. The data
  // folder is every user's: a link under the copy's name is replaced, never written through.
  GravacaoSegura saida(m_original);
  // The original's permissions, given to the new file itself.
  if (struct stat info {}; ::fstat(entrada.handle(), &info) == 0) saida.DefineModo(info.st_mode & 0777);
  if (!saida.Abre())
    throw bd::ErroBanco(QStringLiteral("Não foi possível criar %1: %2").arg(Nativo(m_original), saida.Erro()));
  while (!entrada.atEnd()) {
    if (pausa()) {
      saida.Descarta();
      throw Parada{};
    }
    errno = 0;
    const QByteArray bloco = entrada.read(kBlocoCopia);
    if (bloco.isEmpty() && entrada.error() != QFileDevice::NoError) {
      const int codigo = errno;
      throw bd::ErroBanco(
          QStringLiteral("Não foi possível ler %1: %2").arg(Nativo(m_banco), ErroSistema::MotivoArquivo(entrada, codigo)));
    }
    // A write cut short (the disk filled up) sets no error, and would keep the part as the original
    // to put back.
    errno = 0;
    if (saida.Arquivo().write(bloco) != bloco.size()) {
      const int codigo = errno;
      throw bd::ErroBanco(QStringLiteral("Não foi possível gravar %1: %2")
                              .arg(Nativo(m_original), codigo != 0 || saida.Arquivo().error() != QFileDevice::NoError
                                                           ? ErroSistema::MotivoArquivo(saida.Arquivo(), codigo)
                                                           : QStringLiteral("o sistema não completou a gravação")));
    }
  }
  if (!saida.Confirma())
    throw bd::ErroBanco(QStringLiteral("Não foi possível gravar %1: %2").arg(Nativo(m_original), saida.Erro()));
  m_guardado = true;
  // The only sound copy there may be once the tools change the database in place: on the disk, and
  // under its name, before they start.
  QString motivo;
  if (!Durabilidade::SincronizaArquivo(m_original, &motivo) ||
      !Durabilidade::SincronizaPasta(QFileInfo(m_original).absolutePath(), &motivo))
    throw bd::ErroBanco(QStringLiteral("Não foi possível gravar %1: %2").arg(Nativo(m_original), motivo));
}

QStringList ReparoBanco::Roda(bd::ExecucaoServico servico, const Pausa& pausa) {
  servico.inicia();
  QStringList saida;
  while (!servico.terminou()) {
    if (pausa()) {
      servico.para();
      throw Parada{};
    }
    saida << servico.leLinhas(kEsperaSaida);
  }
  servico.confereFim();
  return saida;
}

void ReparoBanco::RegistraAchados(const QStringList& saida) {
  const QStringList achados = bd::Servicos::achadosValidacao(saida);
  if (achados.isEmpty()) return;
  m_registro(QStringLiteral("   problemas encontrados:"));
  for (const QString& achado : achados) m_registro(QStringLiteral("      ") + TraduzAchado(achado));
}

void ReparoBanco::Desfaz(bool apagaTrabalho) {
  if (m_guardado) {
    QString erro;
    if (m_substitui(m_original, m_banco, &erro)) {
      m_guardado = false;
    } else {
      // Said kept only where it is still found.
      const QString texto =
          QFileInfo::exists(m_original)
              ? QStringLiteral("O banco de dados original não pôde voltar ao seu lugar e está guardado em %1.")
                    .arg(Nativo(m_original))
              : QStringLiteral("O banco de dados original não pôde voltar ao seu lugar.");
      m_registro(QStringLiteral("   ... ") + erro);
      m_registro(QStringLiteral("   ") + texto);
      m_mensagem = m_mensagem.isEmpty() ? texto : m_mensagem + u'\n' + texto;
    }
  }
  if (!apagaTrabalho || !m_trabalhou) return;
  Remove(m_copia);
  Remove(m_novo);
}

void ReparoBanco::Remove(const QString& arquivo) {
  if (!QFile::exists(arquivo) || QFile::remove(arquivo)) return;
  m_registro(QStringLiteral("   Não foi possível apagar o arquivo %1.").arg(Nativo(arquivo)));
}
